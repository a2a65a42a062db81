#pragma once

#include <span>

namespace velmora {

class Surface;
class WorkerPool;

// What a surface offers a renderer that splits one press among threads, in
// one of two ways. Either way the picture ends exactly as if one thread had
// made every call in the press's order.
//
// Rows: tasks run on Workers() call FillPixels and FillPixel on the surface
// itself from several threads at once, no two threads on the same picture
// row, and nothing else until Run returns.
//
// Layers: task k draws on layer k only, any calls, from one thread at a time;
// MergeLayers then lays the layers over the picture in order.
class ConcurrentDrawing {
public:
    virtual WorkerPool& Workers() = 0;

    // Back to the picture as the last Clear left it, for a press that is to
    // be drawn again from the start by one thread.
    virtual void Restart() = 0;

    // Up to `count` layers (fewer when memory is short), each a surface of
    // the picture's size on which nothing is drawn yet; the same objects
    // until MergeLayers.
    virtual std::span<Surface* const> OpenLayers(int count) = 0;

    // Lays the first `count` opened layers over the picture, layer 0 first:
    // every pixel a layer was painted at takes the colour it was painted
    // last, the others keep what lies below. Exact for calls that paint whole
    // pixels in opaque colours, as every call of a renderer does.
    virtual void MergeLayers(int count) = 0;

protected:
    ~ConcurrentDrawing() = default;
};

}  // namespace velmora
