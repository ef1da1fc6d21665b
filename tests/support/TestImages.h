// Small images and parameter blocks for the protocol tests. Header-only, so
// that the Windows protocol programs, which link none of the plug-in's code,
// can use them too.
#pragma once

#include "engine/ParameterBlock.h"
#include "filterhost/FilterHost.h"
#include "tests/support/Checksum.h"

#include <cstdint>
#include <cstring>

// A smooth, colourful test picture.
inline filterhost::RgbImage TestPicture(int width, int height)
{
    filterhost::RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) & 1) ? 200 : 40);
        }
    return image;
}

// A block that paints visibly with a built-in brush and names the style the
// library always holds, marked modified, so that its own values are used.
inline ParameterBlock TestBlock(std::int32_t strokeCount, std::int16_t mixing = 1)
{
    ParameterBlock block;
    std::memset(&block, 0, sizeof(block));
    block.version = 2;
    block.randomSeed = 7;
    block.strokeCount = strokeCount;
    block.layering = 1;
    block.paintMixing = mixing;
    block.opacityMode = 1;
    block.opacityValue1 = 90;
    block.opacityCenterX = block.opacityCenterY = 8191;
    block.horizontalJitter = block.verticalJitter = 50;
    block.sizeMode = 2;
    block.sizeValue1 = 800;
    block.sizeValue2 = 2500;
    block.sizeVariation = 30;
    block.sizeCenterX = block.sizeCenterY = 8191;
    block.angleMode = 2;
    block.angleValue1 = -60;
    block.angleValue2 = 60;
    block.angleVariation = 10;
    block.angleCenterX = block.angleCenterY = 8191;
    block.hueVariation = 4;
    block.saturationVariation = 10;
    block.brightnessVariation = 10;
    std::strcpy(block.styleName, "Default");
    std::strcpy(block.folderName, "Standard Styles");
    block.styleModified = 1;
    block.currentBrushId = 100;
    for (int slot = 0; slot < 8; ++slot)
        block.brushSlotIds[slot] = static_cast<std::int16_t>(100 + slot);
    return block;
}

// FNV-1a over the image's bytes.
inline std::uint32_t Checksum(const filterhost::RgbImage& image)
{
    checksum::Fnv32 hash;
    hash.AddBytes(image.pixels);
    return hash.Value();
}
