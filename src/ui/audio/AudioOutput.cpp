#include "ui/audio/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <memory>

#include "ui/AudioModule.h"

namespace Ui::Audio {

QAudioFormat FormatOf(int rate, int channels, int bits) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
  return format;
}

namespace {

// One sink kept while the device and the format stay the same.
struct TOutput {
  QBuffer Buffer;
  std::unique_ptr<QAudioSink> Sink;
  QAudioDevice Device;
  QAudioFormat Format;

  void Stop() {
    if (Sink) Sink->stop();
    Buffer.close();
    Buffer.setData(QByteArray());
  }

  void StateChanged(QAudio::State state) {
    // Played to the end, or the device went away: let the device and the bytes go.
    if (state == QAudio::IdleState || (Sink && Sink->error() != QAudio::NoError)) {
      if (Sink && Sink->state() != QAudio::StoppedState) Sink->stop();
      Buffer.close();
    }
  }

  bool Play(const unsigned char* pcm, std::size_t bytes, int rate, int channels, int bits) {
    Stop();  // each sound cuts the one before
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    const QAudioFormat format = FormatOf(rate, channels, bits);
    if (!Sink || Device != device || Format != format) {
      Sink.reset();
      Sink = std::make_unique<QAudioSink>(device, format);
      QObject::connect(Sink.get(), &QAudioSink::stateChanged, Sink.get(),
                       [this](QAudio::State state) { StateChanged(state); });
      Device = device;
      Format = format;
    }
    // The buffer reads the caller's bytes in place.
    Buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(pcm), static_cast<qsizetype>(bytes)));
    if (!Buffer.open(QIODevice::ReadOnly)) {
      Stop();
      return false;
    }
    Sink->start(&Buffer);
    if (Sink->error() != QAudio::NoError) {
      Stop();
      Sink.reset();  // a fresh sink next time, in case the device recovers
      return false;
    }
    return true;
  }
};

const TAudioModule Module{
    .Version = AudioModuleVersion,
    .Open = []() -> void* { return new TOutput; },
    .Close =
        [](void* output) {
          auto* o = static_cast<TOutput*>(output);
          o->Stop();
          delete o;
        },
    .Play = [](void* output, const unsigned char* pcm, std::size_t bytes, int rate, int channels,
               int bits) { return static_cast<TOutput*>(output)->Play(pcm, bytes, rate, channels, bits); },
    .Stop = [](void* output) { static_cast<TOutput*>(output)->Stop(); },
    .Playing =
        [](const void* output) {
          const auto* o = static_cast<const TOutput*>(output);
          return o->Sink && o->Sink->state() == QAudio::ActiveState;
        },
};

}  // namespace
}  // namespace Ui::Audio

extern "C" Q_DECL_EXPORT const Ui::TAudioModule* KardenzaAudioModule() { return &Ui::Audio::Module; }
