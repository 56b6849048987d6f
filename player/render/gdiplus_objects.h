#pragma once
// The GDI+ flat API and owners for the objects it makes, each released
// with its own delete function.
#include <windows.h>

#include <gdiplus.h>

#include <memory>

namespace Gdip = Gdiplus::DllExports;

template <typename tObject, Gdiplus::GpStatus WINGDIPAPI (*Delete)(tObject*)>
struct sGdiplusDelete {
    void operator()(tObject* object) const { Delete(object); }
};

using tGpGraphics = std::unique_ptr<Gdiplus::GpGraphics, sGdiplusDelete<Gdiplus::GpGraphics, Gdip::GdipDeleteGraphics>>;
using tGpBitmap = std::unique_ptr<Gdiplus::GpBitmap, sGdiplusDelete<Gdiplus::GpImage, Gdip::GdipDisposeImage>>;
using tGpPath = std::unique_ptr<Gdiplus::GpPath, sGdiplusDelete<Gdiplus::GpPath, Gdip::GdipDeletePath>>;
using tGpBrush = std::unique_ptr<Gdiplus::GpSolidFill, sGdiplusDelete<Gdiplus::GpBrush, Gdip::GdipDeleteBrush>>;
using tGpPen = std::unique_ptr<Gdiplus::GpPen, sGdiplusDelete<Gdiplus::GpPen, Gdip::GdipDeletePen>>;
using tGpRegion = std::unique_ptr<Gdiplus::GpRegion, sGdiplusDelete<Gdiplus::GpRegion, Gdip::GdipDeleteRegion>>;
