// The vertex and index buffers of a batch of axis-aligned quads in Direct3D mode, drawn as one
// triangle strip per quad: what the sprite batch and the rectangle batch share.
#pragma once
#include <cstddef>
#include <vector>

#include "host/d3d9/soft_d3d9.h"

// Makes the two buffers for the quads' vertices (four per quad) and fills them; false, after a
// report line, when the device cannot make them.
bool MakeQuadBuffers(const std::vector<TLVERTEX>& vecV, PD3DVB& vb, PD3DIB& ib);
// Draws nQuads quads from the two buffers with the stage states already set.
void DrawQuadStrips(const PD3DVB& vb, const PD3DIB& ib, size_t nQuads);
