/*
 * Median-cut quantisation. Quantize counts each distinct opaque colour, then MedianCut splits that
 * list into boxes along their widest channel. Each box becomes one palette entry: the
 * count-weighted average of its colours. Every source colour maps to its box's index, and
 * translucent pixels get one extra black entry at the end of the palette.
 */
#include "datagen/Palette.h"

#include <algorithm>
#include <map>

namespace {

struct Entry {
  QRgb colour;
  int count;
};

using Box = std::vector<Entry>;

int Channel(QRgb c, int channel) { return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c); }

// Widest channel of a box and its extent.
std::pair<int, int> Widest(const Box& box) {
  // Starting at -1 lets a one-colour box still report a channel, red, with extent 0.
  int best = 0, extent = -1;
  for (int ch = 0; ch < 3; ++ch) {
    auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [ch](const Entry& a, const Entry& b) {
      return Channel(a.colour, ch) < Channel(b.colour, ch);
    });
    const int e = Channel(hi->colour, ch) - Channel(lo->colour, ch);
    if (e > extent) extent = e, best = ch;
  }
  return {best, extent};
}

QRgb Average(const Box& box) {
  double r = 0, g = 0, b = 0, n = 0;
  for (const Entry& e : box) {
    r += qRed(e.colour) * e.count;
    g += qGreen(e.colour) * e.count;
    b += qBlue(e.colour) * e.count;
    n += e.count;
  }
  // Adding 0.5 before truncating rounds the averages. Boxes are never empty and counts are at
  // least 1, so n is positive.
  return qRgb(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
}

// Splits boxes, widest first, at the pixel-weighted median until there are `limit` of them.
std::vector<Box> MedianCut(Box all, int limit) {
  std::vector<Box> boxes{std::move(all)};
  while (int(boxes.size()) < limit) {
    int pick = -1, pickExtent = 0;
    for (int i = 0; i < int(boxes.size()); ++i) {
      // A one-colour box cannot be split, so it counts as extent 0 and is never picked.
      const int extent = boxes[i].size() > 1 ? Widest(boxes[i]).second : 0;
      if (extent > pickExtent) pickExtent = extent, pick = i;
    }
    // Stops early once no box has a positive extent, so the palette can end up shorter than
    // `limit`.
    if (pick < 0) break;
    Box& box = boxes[pick];
    const int ch = Widest(box).first;
    std::sort(box.begin(), box.end(),
              [ch](const Entry& a, const Entry& b) { return Channel(a.colour, ch) < Channel(b.colour, ch); });
    long total = 0, half = 0;
    for (const Entry& e : box) total += e.count;
    // Cut starts at 1 and stops at size − 1, so both halves keep at least one entry. For example,
    // counts 1, 1, 8 (total 10) never reach half, giving cut 2: the lower box holds the two 1s and
    // the upper box the 8.
    std::size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
      half += box[cut - 1].count;
      if (half * 2 >= total) break;
    }
    Box upper(box.begin() + cut, box.end());
    box.resize(cut);
    boxes.push_back(std::move(upper));
  }
  return boxes;
}

}  // namespace

IndexedPicture Quantize(const QImage& source, int maxColours) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  IndexedPicture out;
  out.width = image.width();
  out.height = image.height();

  std::map<QRgb, int> counts;
  bool transparent = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (qAlpha(c) < 128)
        transparent = true;
      else
        ++counts[c | 0xff000000u];
    }

  Box all;
  for (const auto& [colour, count] : counts) all.push_back({colour, count});
  std::map<QRgb, int> indexOf;
  if (!all.empty()) {
    // One slot is held back for the transparent entry, so the palette never exceeds maxColours.
    const auto boxes = MedianCut(std::move(all), maxColours - (transparent ? 1 : 0));
    for (const Box& box : boxes) {
      for (const Entry& e : box) indexOf[e.colour] = int(out.palette.size());
      out.palette.push_back(Average(box));
    }
  }
  if (transparent) {
    out.transparentIndex = int(out.palette.size());
    out.palette.push_back(qRgb(0, 0, 0));
  }

  out.pixels.reserve(std::size_t(out.width) * out.height);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      // Uses the same alpha-forced key as the count, so each opaque pixel finds the index of the
      // box holding its colour.
      out.pixels.push_back(qAlpha(c) < 128 ? out.transparentIndex : indexOf[c | 0xff000000u]);
    }
  return out;
}
