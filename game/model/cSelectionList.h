#pragma once

// An ordered list with a current position whose indexes wrap around: the older customisation mode's selection list,
// here in the game model because the model's ingredient box is one (cPlayerWealth.h). Header-only (a template).
// Main thread only.

#include "engine/script/api/Debug.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrin1::Custom {

template <class OriginalData> class cSelectionList {
public:
    virtual ~cSelectionList() = default;

    virtual void add(const OriginalData& data) { m_List.push_back(data); }
    // Removes the first equal element; the current index is not moved.
    virtual bool remove(const OriginalData& data) {
        for (auto it = m_List.begin(); it != m_List.end(); ++it)
            if (*it == data) {
                m_List.erase(it);
                return true;
            }
        return false;
    }
    int32_t getIndex(const OriginalData& data) const {
        for (size_t i = 0; i < m_List.size(); ++i)
            if (m_List[i] == data)
                return int32_t(i);
        return -1;
    }
    // The element at `index` wrapped into the list (-1 the last, size the first); empty data for an empty list.
    OriginalData getData(int32_t index) const {
        const auto n = int32_t(m_List.size());
        if (n < 1)
            return OriginalData{};
        index %= n;
        if (index < 0)
            index += n;
        return m_List[size_t(index)];
    }
    void addArray(const std::vector<OriginalData>* datas) {
        if (datas != nullptr)
            m_List.insert(m_List.end(), datas->begin(), datas->end());
    }
    int32_t getCurrentIndex() const { return m_CurrentIndex; }
    OriginalData getCurrentData() const { return getData(m_CurrentIndex); }
    // An index outside the list is refused (logged) and changes nothing.
    void setCurrentIndex(int32_t index) {
        if (index >= 0 && index < int32_t(m_List.size()))
            m_CurrentIndex = index;
        else
            TavroEngine::Debug::LogError(("cSelectionList: index " + std::to_string(index) + " refused").c_str());
    }
    void setCurrentData(const OriginalData& data) { setCurrentIndex(getIndex(data)); }
    std::vector<OriginalData>& getList() { return m_List; }

protected:
    std::vector<OriginalData> m_List;
    int32_t m_CurrentIndex = 0;
};

} // namespace Tovrin1::Custom
