// JPEG files for backgrounds and card backs: any bytes give a picture of the size it
// says, or none, and never end the process.
#include "appearance/Jpeg.h"
#include "fuzz/Inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Appearance::LooksLikeJpeg({data, size});
  const auto image = Appearance::DecodeJpeg({data, size});
  if (!image) return 0;
  if (image->Width <= 0 || image->Height <= 0 || image->Width > Appearance::MaxJpegSide ||
      image->Height > Appearance::MaxJpegSide)
    Fuzz::Fail("a decoded picture has a size outside the limits");
  if (image->Rgb.size() != static_cast<std::size_t>(image->Width) * static_cast<std::size_t>(image->Height) * 3)
    Fuzz::Fail("the pixels do not fill the picture");
  return 0;
}
