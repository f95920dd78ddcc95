#pragma once

// The game model's item handling of the older customisation mode: deleting an orbium empties the variable or entry
// that held it; the box it lived in is the caller's to update (cOrbiumBox::removeOrbium). Main thread only.

#include <memory>

namespace Tovrin1::GM {

class cOrbium;

class cItemDeal {
public:
    static void deleteOrbium(std::shared_ptr<cOrbium>& orbium) { orbium = nullptr; }
};

} // namespace Tovrin1::GM
