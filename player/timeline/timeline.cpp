#include "player/timeline/timeline.h"

#include <cctype>

#include "player/swf/bit_reader.h"
#include "player/swf/records.h"

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

cTimeline cTimeline::FromTags(const std::vector<sSwfTag>& tags, const std::vector<uint8_t>& body)
{
    cTimeline timeline;
    sFrame frame;
    for (const sSwfTag& tag : tags) {
        if (tag.Code == SwfTag::ShowFrame) {
            timeline.Frames.push_back(std::move(frame));
            frame = sFrame();
            continue;
        }
        if (tag.Code == SwfTag::FrameLabel) {
            cBitReader reader(body.data() + tag.Offset, tag.Length);
            timeline.Labels.emplace(Lower(ReadString(reader)), timeline.FrameCount());
        }
        frame.Tags.push_back(tag);
    }
    if (timeline.Frames.empty() && !frame.Tags.empty())
        timeline.Frames.push_back(std::move(frame));
    return timeline;
}

int cTimeline::FrameOfLabel(const std::string& label) const
{
    auto found = Labels.find(Lower(label));
    return found == Labels.end() ? -1 : found->second;
}
