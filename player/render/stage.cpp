#include "player/render/stage.h"

#include <algorithm>

sAffine FitStage(const sTwipsRect& frame, int width, int height)
{
    double frameWidth = static_cast<double>(frame.XMax) - frame.XMin;
    double frameHeight = static_cast<double>(frame.YMax) - frame.YMin;
    sAffine stage;
    if (frameWidth <= 0 || frameHeight <= 0) {
        stage.A = stage.D = 1 / TwipsPerPixel;
        stage.Tx = -frame.XMin / TwipsPerPixel;
        stage.Ty = -frame.YMin / TwipsPerPixel;
        return stage;
    }
    double scale = std::max(0.0, std::min(width / frameWidth, height / frameHeight));
    stage.A = stage.D = scale;
    stage.Tx = (width - frameWidth * scale) / 2 - frame.XMin * scale;
    stage.Ty = (height - frameHeight * scale) / 2 - frame.YMin * scale;
    return stage;
}
