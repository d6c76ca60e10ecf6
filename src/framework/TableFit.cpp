#include "framework/TableFit.h"

#include <algorithm>
#include <cmath>

namespace Framework {

int TTableFit::ToTableX(double viewX) const { return static_cast<int>(std::floor((viewX - Left) / Scale)); }
int TTableFit::ToTableY(double viewY) const { return static_cast<int>(std::floor((viewY - Top) / Scale)); }

TTableFit FitTable(int tableWidth, int tableHeight, int viewWidth, int viewHeight) {
  if (tableWidth <= 0 || tableHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) return {};
  const double fit = std::min(static_cast<double>(viewWidth) / tableWidth, static_cast<double>(viewHeight) / tableHeight);
  // Whole hundredths, so that a window a pixel larger or smaller does not make a new size
  // of every card picture; never beyond 8 (the pictures' limit).
  const double scale = std::clamp(std::floor(fit * 100 + 1e-9) / 100, 1.0, 8.0);
  if (scale <= 1) return {};
  TTableFit f;
  f.Scale = scale;
  f.Left = static_cast<int>(std::lround((viewWidth - tableWidth * scale) / 2));
  f.Top = static_cast<int>(std::lround((viewHeight - tableHeight * scale) / 2));
  return f;
}

}  // namespace Framework
