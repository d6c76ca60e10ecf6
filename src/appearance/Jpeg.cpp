#include "appearance/Jpeg.h"

#include <csetjmp>
#include <new>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

namespace Appearance {

namespace {

// libjpeg reports a fatal error by calling error_exit, whose default ends the process. Ours
// jumps back into the decode instead; the jump buffer sits right behind libjpeg's manager.
struct TErrorManager {
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TErrorManager*>(info->err)->Jump, 1);
}

// Warnings and traces would go to stderr; a picture loader has no business printing.
void OutputMessage(j_common_ptr) {}

// Picture data that stops short (a marker or the end met inside a scan, a code that
// means nothing) is only a warning to libjpeg, which then makes up the rest of the
// picture, however large its header says it is. That is corrupt data: no picture.
void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
      ERREXIT(info, JERR_BAD_DCT_COEF);
      break;
    default:
      break;
  }
}

// A progressive file can hold any number of scans, each one a pass over the whole picture.
// Real files have a dozen or so; thousands only serve to stall the program.
constexpr int MaxScans = 1000;

void LimitScans(j_common_ptr info) {
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
    ERREXIT(info, JERR_NOT_COMPILED);
  }
}

// The whole file is in memory; running out of it means the file is truncated. libjpeg's own
// memory source would pad the data with a fake end marker and hand back a grey remainder;
// this one fails the decode instead.
void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
  ERREXIT(info, JERR_INPUT_EOF);
  return FALSE;
}

void SkipInputData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = info->src;
  if (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
    ERREXIT(info, JERR_INPUT_EOF);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}

void ToRgb(const JSAMPLE* in, std::uint8_t* out, JDIMENSION width, J_COLOR_SPACE space,
           bool adobeInverted) {
  switch (space) {
    case JCS_GRAYSCALE:
      for (JDIMENSION x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
      break;
    case JCS_CMYK:
      // Adobe's writers store CMYK inverted (255 = no ink); everything else stores ink.
      for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
        const int k = adobeInverted ? in[3] : 255 - in[3];
        for (int c = 0; c < 3; ++c) {
          const int v = adobeInverted ? in[c] : 255 - in[c];
          out[c] = static_cast<std::uint8_t>((v * k + 127) / 255);
        }
      }
      break;
    default:
      for (JDIMENSION x = 0; x < width * 3; ++x) out[x] = in[x];
      break;
  }
}

// Everything between setjmp and the end of the decode lives in libjpeg's memory or in
// `image`, which belongs to the caller, so a jump back skips no destructor.
bool Decode(std::span<const std::uint8_t> data, TRgbImage& image) {
  jpeg_decompress_struct info{};
  TErrorManager error{};
  jpeg_source_mgr source{};
  jpeg_progress_mgr progress{};

  info.err = jpeg_std_error(&error.Pub);
  error.Pub.error_exit = ErrorExit;
  error.Pub.output_message = OutputMessage;
  error.Pub.emit_message = EmitMessage;
  if (setjmp(error.Jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);

  source.init_source = InitSource;
  source.fill_input_buffer = FillInputBuffer;
  source.skip_input_data = SkipInputData;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = TermSource;
  source.next_input_byte = data.data();
  source.bytes_in_buffer = data.size();
  info.src = &source;
  progress.progress_monitor = LimitScans;
  info.progress = &progress;

  jpeg_read_header(&info, TRUE);
  const std::int64_t width = info.image_width, height = info.image_height;
  if (width <= 0 || height <= 0 || width > MaxJpegSide || height > MaxJpegSide ||
      width * height > MaxJpegPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }

  // libjpeg converts YCbCr and RGB to RGB itself; grey and CMYK come out as they are.
  int components = 3;
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      info.out_color_space = JCS_GRAYSCALE;
      components = 1;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      info.out_color_space = JCS_CMYK;
      components = 4;
      break;
    default: info.out_color_space = JCS_RGB; break;
  }
  jpeg_start_decompress(&info);
  if (info.output_components != components || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    jpeg_destroy_decompress(&info);
    return false;
  }

  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);

  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * components, 1);
  const bool adobeInverted = info.saw_Adobe_marker;
  // The pixels grow row by row as the data gives them: a file whose header promises far
  // more picture than it holds fails at its first short row, before a huge allocation.
  while (info.output_scanline < info.output_height) {
    if (jpeg_read_scanlines(&info, row, 1) != 1) {
      jpeg_destroy_decompress(&info);
      return false;
    }
    try {
      image.Rgb.resize(image.Rgb.size() + rowBytes);
    } catch (const std::bad_alloc&) {
      jpeg_destroy_decompress(&info);
      return false;
    }
    ToRgb(row[0], image.Rgb.data() + image.Rgb.size() - rowBytes, info.output_width, info.out_color_space,
          adobeInverted);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const std::uint8_t> data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::optional<TRgbImage> DecodeJpeg(std::span<const std::uint8_t> data) {
  if (!LooksLikeJpeg(data)) return std::nullopt;
  TRgbImage image;
  if (!Decode(data, image)) return std::nullopt;
  return image;
}

}  // namespace Appearance
