// A run with the dialog in the native build: the headless editor loads the
// thumbnail and the first preview through the continue exchange and then
// applies, giving the same painting as a run without the dialog.
#include "filterhost/FilterHost.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace {

class DialogRun : public FreshRunTest {};

}  // namespace

TEST_F(DialogRun, HeadlessEditorFetchesThePreviewThenApplies)
{
    const filterhost::RgbImage picture = TestPicture(200, 150);
    const ParameterBlock block = TestBlock(500);
    filterhost::FilterHost withDialog(PluginEntry());
    withDialog.SetImage(picture);
    withDialog.SetParameters(&block, sizeof(block));
    filterhost::RunReport report = withDialog.Run(filterhost::FilterHost::Dialog::Shown);
    ASSERT_EQ(report.result, 0);
    EXPECT_GT(report.continueCalls, 111) << "111 thumbnail rows (148 x 111), the first preview, then the bands";

    filterhost::FilterHost withoutDialog(PluginEntry());
    withoutDialog.SetImage(picture);
    withoutDialog.SetParameters(&block, sizeof(block));
    ASSERT_EQ(withoutDialog.Run().result, 0);
    EXPECT_EQ(withDialog.Image().pixels, withoutDialog.Image().pixels);
    EXPECT_NE(withDialog.Image().pixels, picture.pixels);
}
