// Conversions between the style record and the parameter block.
#pragma once

#include <cstdint>

struct StyleRecord;
struct ParameterBlock;

// Where ParamsToStyle sends each style field: the style-field command of the
// dispatcher in the editor, a plain style in tests.
class StyleFieldSink {
public:
    virtual ~StyleFieldSink() = default;
    // `value` as GetStyleMember gives it: a number, or the address of a text
    // or a BrushRef.
    virtual void SetStyleField(int member, std::intptr_t value) = 0;
};

// A sink that writes straight into one style.
class DirectStyleSink : public StyleFieldSink {
public:
    explicit DirectStyleSink(StyleRecord& style) : mStyle(style) {}
    void SetStyleField(int member, std::intptr_t value) override;

private:
    StyleRecord& mStyle;
};

enum class StyleModified { No, Yes };

// Fills `params` from `style`. The density is recomputed from the stroke
// count for an image of `imageArea` pixels; the version is left as it is.
void StyleToParams(const StyleRecord& style, ParameterBlock& params, std::uint32_t imageArea,
                   StyleModified modified);

// Sends members 3 to 42 of `params` to `sink`, in the order the editor's
// listeners expect.
void ParamsToStyle(const ParameterBlock& params, StyleFieldSink& sink);

// 0x00BBGGRR to three 16-bit components (each byte times 257), and back.
void PackedToBlockColor(std::int32_t packed, std::uint16_t components[3]);
std::int32_t BlockToPackedColor(const std::uint16_t components[3]);
