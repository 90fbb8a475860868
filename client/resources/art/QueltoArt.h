#pragma once
// The program's generated pictures, compiled in as Qt resources:
//   :/art/<id>.png     theme tiles, boards, stones, grid pieces (401-469) and the marks (491, 492)
//   :/art/<id>.bmp     the glow (505, 24-bit) and the task strip (506, three 16-pixel images, magenta key)
//   :/icons/<id>.png   icons 130-140 (130, 131 also as <id>_16 and <id>_28); icon 128 as 128_<size> for 16, 32, 48, 256
//   :/toolbar/<id>.png toolbar strips 151, 152, 153, 158 (16-pixel images in button order)
//   :/toolbar/cmd/<command>.png and <command>@2x.png  the same images one per command, 16 and 32 pixels
#include <QString>

// Registers the compiled-in pictures; cheap to call again.
void QueltoInitArt();

QString QueltoArtPath(int id, const char* extension = "png");
