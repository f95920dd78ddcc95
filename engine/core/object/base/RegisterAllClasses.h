#pragma once

// The class list: fills the class-callback table with every engine class, before
// Object::RegisterClassesFromCallbacks runs. New engine classes add their line in RegisterAllClasses.cpp.
void RegisterAllClasses();
