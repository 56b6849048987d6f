#pragma once
// A timeline: the control tags of each frame (a frame ends with
// ShowFrame) and the frame labels. The main movie and every sprite have one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "player/swf/swf_movie.h"

struct sFrame {
    std::vector<sSwfTag> Tags;  // in file order, ShowFrame left out
};

class cTimeline {
public:
    // Splits tags into frames. Tags after the last ShowFrame form a frame of
    // their own only when the movie has no ShowFrame at all.
    static cTimeline FromTags(const std::vector<sSwfTag>& tags, const std::vector<uint8_t>& body);

    int FrameCount() const { return static_cast<int>(Frames.size()); }

    // The frame (0-based) of a label, compared without regard to case; -1.
    int FrameOfLabel(const std::string& label) const;

    std::vector<sFrame> Frames;
    std::map<std::string, int> Labels;  // lower-case label → frame
};
