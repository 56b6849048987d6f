#pragma once
// Movie and picture records with their texts, as package objects for the
// test packages.
#include <string>
#include <vector>

#include "pak/media_records.h"
#include "tests/pak/saver_package.h"

struct sTestMovie {
    int32_t Id;
    std::string FileName;
    int32_t DataId;
    uint8_t KeyAction = kaNone;
    uint32_t KeyCode = 0;
    std::string Link = "";
    bool HasLink = true;
};

inline std::vector<sTestObject> MovieObjects(const sTestMovie& movie, cTestTexts& texts)
{
    std::vector<sTestObject> objects;
    MovieRecord record = {};
    record.FileName = {texts.Add(objects, movie.FileName), 0};
    record.DataType = PakTypes::MovieData;
    record.DataId = movie.DataId;
    record.KeyAction = movie.KeyAction;
    record.KeyCode = movie.KeyCode;
    record.Link = {movie.HasLink ? texts.Add(objects, movie.Link) : NoId, 0};
    sTestObject object = RecordObject(PakTypes::Movie, record);
    object.Id = movie.Id;
    objects.push_back(object);
    return objects;
}

inline std::vector<sTestObject> PictureObjects(int32_t id, uint8_t type, int32_t dataId, cTestTexts& texts,
                                               const std::string& fileName = "picture")
{
    std::vector<sTestObject> objects;
    PictureRecord record = {};
    record.FileName = {texts.Add(objects, fileName), 0};
    record.PictureType = type;
    record.DataId = dataId;
    record.Text2 = {NoId, 0};
    sTestObject object = RecordObject(PakTypes::Image, record);
    object.Id = id;
    objects.push_back(object);
    return objects;
}
