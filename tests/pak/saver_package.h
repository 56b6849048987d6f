#pragma once
// Saver and settings descriptions with their texts, as package objects for
// the test packages.
#include <string>
#include <vector>

#include "pak/saver_records.h"
#include "tests/pak/memory_package.h"

class cTestTexts {
public:
    explicit cTestTexts(int32_t firstId) : NextId(firstId) {}

    // Adds a "PSTR" object for text and returns its id.
    int32_t Add(std::vector<sTestObject>& objects, const std::string& text)
    {
        objects.push_back({PakTypes::Text, NextId, std::string(text.c_str(), text.size() + 1)});
        return NextId++;
    }

private:
    int32_t NextId;
};

template <typename Record>
sTestObject RecordObject(uint32_t type, const Record& record)
{
    return {type, 0, std::string(reinterpret_cast<const char*>(&record), sizeof record)};
}

// A saver description titled title by company, with its two texts.
inline std::vector<sTestObject> SaverObjects(const std::string& title, const std::string& company,
                                             uint32_t flashVersion = 5, int32_t previewPicture = NoId)
{
    std::vector<sTestObject> objects;
    cTestTexts texts(100);
    SaverRecord record = {};
    for (PakTextRef& text : record.Texts)
        text.Id = NoId;
    record.Texts[stTitle].Id = texts.Add(objects, title);
    record.Texts[stCompany].Id = texts.Add(objects, company);
    record.PreviewPicture = previewPicture;
    record.RequiredFlashVersion = flashVersion;
    objects.push_back(RecordObject(PakTypes::Saver, record));
    return objects;
}

struct sTestArea {
    std::string Link;
    std::string Label;
    int32_t Left, Top, Right, Bottom;
};

// A settings description with the given areas (the rest unused, with empty
// texts, as the package making stores them).
inline std::vector<sTestObject> SettingsObjects(const std::string& caption, const std::vector<sTestArea>& areas,
                                                int32_t logoPicture = NoId, uint8_t soundOptions = soSound)
{
    std::vector<sTestObject> objects;
    cTestTexts texts(200);
    SettingsRecord record = {};
    record.Caption.Id = texts.Add(objects, caption);
    for (size_t i = 0; i < LinkAreaCount; ++i) {
        sTestArea area = i < areas.size() ? areas[i] : sTestArea{"", "", 0, 0, 0, 0};
        record.Areas[i] = {{texts.Add(objects, area.Link), 0}, {texts.Add(objects, area.Label), 0},
                           area.Left, area.Top, area.Right, area.Bottom};
    }
    record.LogoPicture = logoPicture;
    record.SoundOptions = soundOptions;
    objects.push_back(RecordObject(PakTypes::Settings, record));
    return objects;
}

inline std::vector<sTestObject> operator+(std::vector<sTestObject> first, const std::vector<sTestObject>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
