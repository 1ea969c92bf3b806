#pragma once
// A sound as content: its name, its length in seconds and the file the device plays.

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0;
    std::string path;  // under the content folder; unused headless
};

}  // namespace engine
