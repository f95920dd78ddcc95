#pragma once
class Material {
public:
    void SetPropertiesChanged() { m_PropertiesChanged = true; }
private:
    bool m_PropertiesChanged = false;
};
