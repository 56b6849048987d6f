#include "demo/maker/sky.h"

#include "demo/maker/movie_parts.h"

namespace {

constexpr int Stars = 160;

// The same scattered numbers from 0 to 1 on every run: a linear
// congruential sequence.
class cScatter {
public:
    double Next()
    {
        State = State * 1103515245u + 12345u;
        return static_cast<double>((State >> 8) & 0xFFFF) / 0xFFFF;
    }

private:
    uint32_t State = 20240501;
};

}  // namespace

std::string StarFieldShape(uint16_t id)
{
    cShapeBuilder shape(3);
    const uint32_t fills[] = {shape.SolidFill(0x60FFFFFF), shape.SolidFill(0xA0E0E8FF), shape.SolidFill(0xFFFFFFFF)};
    cScatter scatter;
    for (int star = 0; star < Stars; ++star) {
        double x = scatter.Next() * StageWidth, y = scatter.Next() * StageHeight, size = 0.8 + scatter.Next() * 1.2;
        AddPolygon(shape, Placed({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, size, x, y), 0, fills[star % 3], 0);
    }
    return shape.Tag(id, 0, Twips(StageWidth), 0, Twips(StageHeight));
}
