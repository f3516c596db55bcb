// One row of the gift catalogue: what an item costs and what it is worth to each heroine.
#pragma once

#include <cstdint>
#include <string>

namespace Cubiclove {

struct GiftItem {
    std::string id;               // key of owned counts and of item conditions in the story
    std::string displayName;      // shown in menus and logs
    std::int32_t price = 0;       // won
    std::int32_t seraDelta = 0;   // affinity gain for 세라
    std::int32_t choaDelta = 0;   // affinity gain for any other heroine id (초아)
    std::string favoriteOf;       // heroine whose favourite this is; empty for none
    bool engagementOnly = false;  // on sale only once a heroine is engaged (약혼 or higher)

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("displayName", displayName);
        v("price", price);
        v("seraDelta", seraDelta);
        v("choaDelta", choaDelta);
        v("favoriteOf", favoriteOf);
        v("engagementOnly", engagementOnly);
    }
};

}  // namespace Cubiclove
