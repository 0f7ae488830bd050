#pragma once
// One location of the game: its number (as the profile stores it), the file word its tile
// sheets and thumbnail are named after, its title and its music track.

#include <string>

namespace bunyard {

class TilesetDataItem {
public:
    TilesetDataItem() = default;
    TilesetDataItem(int index, std::string filename, std::string title, std::string musicTrack)
        : index(index), filename(std::move(filename)), title(std::move(title)), musicTrack(std::move(musicTrack)) {}

    int index = -1;
    std::string filename;
    std::string title;
    std::string musicTrack;
};

}  // namespace bunyard
