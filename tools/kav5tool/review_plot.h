// The chart of a reviewed game: the value after every move from the reviewed colour's side, drawn
// with the platform's font and written with its PNG writer.
#pragma once

#include <filesystem>

#include "game/engine_review.h"

namespace kav5 {

// 640x350 pixels. Estimated values (left scale, evaluation units) and exact values (right scale,
// discs) are drawn in different colours; each mistake is ringed and ticked over its move number.
void WriteReviewPlot(const std::filesystem::path& path, const GameReview& review,
                     const MistakeThresholds& thresholds);

}  // namespace kav5
