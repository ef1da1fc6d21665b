// corvelle: applies styles to images through the plug-in's own entry point.
#include "filterhost/FilterHost.h"
#include "host/EntryPoint.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    platform::SetMessageListener([](const platform::MessageRecord& message) {
        if (message.kind == platform::MessageRecord::MessageBox)
            std::cerr << "corvelle: " << message.text << "\n";
    });
    filterhost::FilterHost host(&ENTRYPOINT);
    filterhost::RgbImage image(64, 48);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 128;
        }
    host.SetImage(image);
    filterhost::RunReport report = host.Run();
    std::printf("filter run finished with result %d after %d continue calls\n", report.result, report.continueCalls);
    return report.result == 0 ? 0 : 1;
}
