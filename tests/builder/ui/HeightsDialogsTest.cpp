// The Import Heightmap and Erode Terrain dialogs: the import previews what the import functions
// give for the options shown and asks a RAW file's size when its length is no square; the
// erosion dialog previews on a worker and only the preview of the settings shown is taken.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>

#include "builder/ui/FrmErodeTerrain.h"
#include "builder/ui/FrmImportHeightmap.h"
#include "platform/BackgroundTask.h"
#include "support/TestSupport.h"
#include "terrain/HeightLevels.h"
#include "terrain/HeightmapImport.h"
#include "terrain/HeightmapPictures.h"

namespace {
// The dialog's read of its file, on its worker, has ended.
bool ReadEnds(const FrmImportHeightmap& dialog) {
  return QTest::qWaitFor([&] { return !dialog.Reading(); }, 120000);
}
}  // namespace

TEST(HeightsDialogs, ImportShowsTheOptionsAndAsksARawFilesSize) {
  TempFolder folder;
  const QImage picture = Grey16(200, 120, [](int x, int y) { return x * 300 + y * 20; });
  const std::string png = folder.Write("ramp.png", EncodedAs(picture, "PNG"));
  FrmImportHeightmap dialog(png);
  ASSERT_TRUE(ReadEnds(dialog));
  EXPECT_FALSE(dialog.RawWidth()->isEnabled());
  dialog.FlipVertical()->setChecked(true);
  dialog.Low()->setValue(500);
  HeightmapImportOptions options;
  options.flipVertical = true, options.lowLevel = 500;
  EXPECT_EQ(dialog.Result(), ImportHeightmapFile(png, options));

  // 200 × 120 samples: no square, so the size is asked for; a wrong one is refused.
  const std::string raw = folder.Write("ramp.raw", RawBytes(picture, false));
  FrmImportHeightmap rawDialog(raw);
  ASSERT_TRUE(ReadEnds(rawDialog));
  EXPECT_TRUE(rawDialog.Result().isNull());
  EXPECT_TRUE(rawDialog.Problem().contains("width and height")) << rawDialog.Problem().toStdString();
  rawDialog.RawWidth()->setValue(200);
  rawDialog.RawHeight()->setValue(120);
  rawDialog.Read();
  ASSERT_TRUE(ReadEnds(rawDialog));
  EXPECT_TRUE(rawDialog.Problem().isEmpty());
  EXPECT_EQ(rawDialog.Result(), ImportHeightmapFile(png, {}));
}

// The largest picture the import takes, 8193 x 8193 at 16 bits, is read and resampled on the
// dialog's worker while its progress shows; the dialog's thread only takes the result in.
TEST(HeightsDialogs, ImportReadsTheLargestPicturesOnItsWorker) {
  TempFolder folder;
  const QImage picture = Grey16(8193, 8193, [](int x, int y) { return (x * 5 + y * 11) & 0xFFFF; });
  const std::string png = folder.Write("large.png", QuickGrey16Png(picture));
  FrmImportHeightmap dialog(png);
  EXPECT_TRUE(dialog.Reading());
  EXPECT_TRUE(dialog.Result().isNull());
  EXPECT_TRUE(dialog.findChild<QProgressBar*>("Progress")->isVisibleTo(&dialog));
  ASSERT_TRUE(ReadEnds(dialog));
  EXPECT_EQ(dialog.Problem().toStdString(), "");
  EXPECT_FALSE(dialog.findChild<QProgressBar*>("Progress")->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.Result(), ImportedHeightmap(ResampleToTerrain(HeightSamples::OfImage(picture)), {}));
}

TEST(HeightsDialogs, ErosionPreviewsOnTheWorkerForTheSettingsShown) {
  BackgroundTask work;
  FineLevelGrid levels{};
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c)
      levels[r][c] = static_cast<std::uint16_t>(std::min(65535, 300 * r + 100 * c));
  int runs = 0;
  std::vector<ErosionSettings> asked;
  ErosionRunner runner{work, [&](const ErosionSettings& settings, std::function<void(const QImage&)> done) {
                         ++runs;
                         asked.push_back(settings);
                         return work.Start(
                             "Eroding...",
                             [settings, done, levels](Progress& progress) -> BackgroundTask::Finish {
                               ErosionField field{81, std::vector<double>(81 * 81)};
                               for (int k = 0; k < 81 * 81; ++k)
                                 field.levels[k] = levels[k / 81][k % 81] / 257.0;
                               ErodeTerrain(field, settings, &progress);
                               FineLevelGrid out{};
                               for (int k = 0; k < 81 * 81; ++k)
                                 out[k / 81][k % 81] =
                                     static_cast<std::uint16_t>(std::lround(field.levels[k] * 257));
                               return [done, result = FineCanvasOf(out)] { done(result); };
                             },
                             {});
                       }};
  FrmErodeTerrain dialog(runner);
  dialog.Droplets()->setValue(500);
  dialog.Preview();
  dialog.Seed()->setValue(9);  // changed while the first preview runs: that one is not taken
  dialog.Preview();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.Result().isNull(); }, 20000));
  EXPECT_EQ(asked.back().seed, 9u);
  EXPECT_EQ(asked.back().hydraulic.droplets, 500);
  const QImage first = dialog.Result();
  EXPECT_NE(first, FineCanvasOf(levels));
  dialog.Preset()->setCurrentIndex(1);
  dialog.Preset_Changed(1);
  EXPECT_TRUE(dialog.Result().isNull()) << "a change drops the preview of the old settings";
  EXPECT_EQ(dialog.Preset()->currentIndex(), 1);
  dialog.reject();
  work.Wait();
  EXPECT_GE(runs, 2);
}
