// The SDL2 window. Keys are read from SDL's event queue into a small keyboard buffer; waiting
// blocks in SDL_WaitEventTimeout, so an idle program uses no CPU. The picture is redrawn when a
// frame is presented, and from the last texture when the window is resized or uncovered.
// A press of the primary button or a touch on the picture is a click at the picture pixel under
// it (see platform/window_fit.h); presses in the black bars are dropped.
#include "platform/sdl_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/fontgen/cp437_unicode.h"
#include "platform/keys.h"
#include "platform/window_fit.h"

namespace kav5 {
namespace {

constexpr size_t kKeyBufferSize = 32;  // keys typed ahead beyond this are dropped
constexpr auto kBusyPresentInterval = std::chrono::milliseconds(33);
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 150;
constexpr int kAudioRate = 44100;

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The code points of UTF-8 text; a malformed sequence is skipped.
std::vector<char32_t> CodePoints(const char* utf8) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    int extra = 0;
    char32_t code_point = *p;
    if (*p >= 0xF0) {
      extra = 3;
      code_point = *p & 0x07u;
    } else if (*p >= 0xE0) {
      extra = 2;
      code_point = *p & 0x0Fu;
    } else if (*p >= 0xC0) {
      extra = 1;
      code_point = *p & 0x1Fu;
    } else if (*p >= 0x80) {
      ++p;
      continue;
    }
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code_point = (code_point << 6) | (*p & 0x3Fu);
    }
    if (ok) out.push_back(code_point);
  }
  return out;
}

// True when the machine has a sound card with a playback device (ALSA's /dev/snd/pcmC<card>D<n>p).
bool HasPlaybackDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

// True when a PipeWire server may be listening: a remote named, or its socket in the runtime
// folder.
bool HasPipeWireServer() {
  if (HasEnv("PIPEWIRE_REMOTE")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error);
}

// The audio drivers worth trying, in SDL's order, as a list for SDL_HINT_AUDIODRIVER. SDL would
// otherwise try every driver it was built with, and the sound libraries behind some of them
// report their failure on stderr themselves, beyond the reach of SDL's logging: on a machine
// without a sound card ALSA prints eight "ALSA lib ... cannot find card '0'" lines, and sndio,
// which falls back to ALSA, more of them. So ALSA and sndio are tried only where there is a card
// to play on, and PipeWire only where its server may run; PulseAudio and OSS fail quietly. The
// "disk" and "dummy" drivers never make a sound (disk writes a file) and are never chosen.
std::string AudioDriversWorthTrying() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    bool worth = true;
    if (name == "disk" || name == "dummy") {
      worth = false;
    } else if (name == "alsa" || name == "sndio") {
      worth = HasPlaybackDevice();
    } else if (name == "pipewire") {
      worth = HasPipeWireServer();
    }
    if (worth) drivers += (drivers.empty() ? "" : ",") + name;
  }
  return drivers;
}

class SdlPresenter final : public Presenter {
 public:
  explicit SdlPresenter(SdlOptions options) : options_(options) {
    // Without a display server SDL would fall back to drawing on the console or nowhere, and the
    // program would wait for keys nobody can type. SDL_VIDEODRIVER overrides this on purpose.
    if (!HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("SDL_VIDEODRIVER")) {
      throw std::runtime_error("cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    int width = 960, height = 720;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && (desktop.w < 1000 || desktop.h < 800)) {
      width = 640;
      height = 480;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The window stays hidden until it has its renderer: a renderer that needs OpenGL makes SDL
    // replace the window with a new one, and a desktop (or a test driving the window) should only
    // ever see the final window.
    window_ = SDL_CreateWindow("Kavenzo 5.0", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
      const std::string reason = SDL_GetError();
      Close();
      throw std::runtime_error("cannot open a window: " + reason);
    }
    SDL_ShowWindow(window_);
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_ShowCursor(SDL_ENABLE);  // the pointer stays visible over the picture
    SDL_StartTextInput();
  }

  ~SdlPresenter() override { Close(); }

  void Present(const Frame& frame) override {
    Upload(frame);
    Render();
    last_present_ = std::chrono::steady_clock::now();
  }

  std::optional<KeyEvent> PollKey(const Frame& frame) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // While the program is busy (a search with its box), the picture still follows the drawing.
    if (std::chrono::steady_clock::now() - last_present_ >= kBusyPresentInterval) Present(frame);
    return TakeKey();
  }

  KeyEvent WaitKey(const Frame& frame) override {
    Present(frame);
    for (;;) {
      if (std::optional<KeyEvent> key = TakeKey()) return *key;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, 1000)) Handle(event);
    }
  }

  void Beep() override {
    if (!OpenAudio()) return;  // no sound device: the beep is silent, never an error
    const int samples = kAudioRate * kBeepMs / 1000;
    std::vector<int16_t> tone(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
      const double phase = std::fmod(static_cast<double>(i) * kBeepHz / kAudioRate, 1.0);
      tone[static_cast<size_t>(i)] = static_cast<int16_t>(phase < 0.5 ? 6000 : -6000);
    }
    SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
  }

 private:
  void Close() {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (audio_tried_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
    audio_ = 0;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  bool OpenAudio() {
    if (audio_tried_) return audio_ != 0;
    audio_tried_ = true;
    // SDL_AUDIODRIVER, where the user set it, chooses the driver; otherwise only the drivers
    // that can reach a sound device here are tried.
    if (!HasEnv("SDL_AUDIODRIVER")) {
      const std::string drivers = AudioDriversWorthTrying();
      if (drivers.empty()) return false;
      SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    return audio_ != 0;
  }

  // Converts the attributes through the palette into the texture (recreated on a mode change).
  void Upload(const Frame& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return;
    if (texture_ == nullptr || texture_width_ != frame.width || texture_height_ != frame.height) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   frame.width, frame.height);
      texture_width_ = frame.width;
      texture_height_ = frame.height;
    }
    if (texture_ == nullptr) return;
    rgb_.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    for (size_t i = 0; i < rgb_.size(); ++i) rgb_[i] = frame.palette[frame.pixels[i] & 15];
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), frame.width * static_cast<int>(sizeof(uint32_t)));
  }

  // The picture fills the largest 4:3 rectangle of the window, centred, with black bars. With
  // integer scaling every line of the picture becomes the same whole number of window lines (so
  // text rows keep an even look), and the width follows the 4:3 shape; a window lower than the
  // picture's lines gets the plain 4:3 fit.
  void Render() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const WindowRect fit = PictureRect(width, height, texture_height_, options_.integer_scale);
    const SDL_Rect target{fit.x, fit.y, fit.w, fit.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  void Push(KeyEvent key) {
    if (keys_.size() < kKeyBufferSize) keys_.push_back(key);
  }

  std::optional<KeyEvent> TakeKey() {
    if (keys_.empty()) return std::nullopt;
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramExit{0};  // closing the window quits as F1 does
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Render();
        }
        break;
      case SDL_TEXTINPUT:
        // Printable characters arrive as text, so the keyboard layout applies; a character the
        // code page has (é, ü, £) arrives as its code-page-437 code, others are dropped.
        for (const char32_t code_point : CodePoints(event.text.text)) {
          const std::optional<uint8_t> ch = UnicodeToCp437(code_point);
          if (ch && *ch >= 32 && *ch != 127) Push({KeyEvent::Kind::Character, *ch});
        }
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key.keysym);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A touch arrives as a finger event too; the mouse press SDL makes of it is dropped so
        // that one touch is one click.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          int window_w = 0, window_h = 0;
          SDL_GetWindowSize(window_, &window_w, &window_h);
          if (window_w > 0 && window_h > 0) {
            ClickAtWindow(static_cast<double>(event.button.x) / window_w,
                          static_cast<double>(event.button.y) / window_h);
          }
        }
        break;
      case SDL_FINGERDOWN:
        ClickAtWindow(event.tfinger.x, event.tfinger.y);
        break;
      default:
        break;
    }
  }

  // A click at a point of the window given as fractions of its width and height (the window's
  // points and the renderer's pixels differ on a high-density display; fractions do not).
  void ClickAtWindow(double fx, double fy) {
    if (texture_ == nullptr) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const WindowRect fit = PictureRect(width, height, texture_height_, options_.integer_scale);
    const std::optional<Click> click =
        PicturePixelAt(fit, texture_width_, texture_height_, fx * width, fy * height);
    if (click) Push({KeyEvent::Kind::Click, 0, click->x, click->y});
  }

  void HandleKeyDown(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    auto character = [&](int code) { Push({KeyEvent::Kind::Character, code}); };
    auto extended = [&](int code) { Push({KeyEvent::Kind::Extended, code}); };
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
      Push({KeyEvent::Kind::Function, static_cast<int>(key.sym - SDLK_F1) + 1});
      return;
    }
    if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
      character(static_cast<int>(key.sym - SDLK_a) + 1);  // Ctrl-Q is 17
      return;
    }
    switch (key.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        character(13);
        break;
      case SDLK_ESCAPE:
        character(27);
        break;
      case SDLK_BACKSPACE:
        character(8);
        break;
      case SDLK_TAB:
        character(9);
        break;
      case SDLK_UP:
        extended(scan::kUp);
        break;
      case SDLK_DOWN:
        extended(scan::kDown);
        break;
      case SDLK_LEFT:
        extended(scan::kLeft);
        break;
      case SDLK_RIGHT:
        extended(scan::kRight);
        break;
      case SDLK_HOME:
        extended(scan::kHome);
        break;
      case SDLK_END:
        extended(scan::kEnd);
        break;
      case SDLK_PAGEUP:
        extended(scan::kPageUp);
        break;
      case SDLK_PAGEDOWN:
        extended(scan::kPageDown);
        break;
      case SDLK_INSERT:
        extended(scan::kInsert);
        break;
      case SDLK_DELETE:
        extended(scan::kDelete);
        break;
      default:
        break;
    }
  }

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  std::vector<uint32_t> rgb_;
  std::deque<KeyEvent> keys_;
  std::chrono::steady_clock::time_point last_present_{};
  SDL_AudioDeviceID audio_ = 0;
  bool audio_tried_ = false;
};

}  // namespace

std::unique_ptr<Presenter> MakeSdlPresenter(SdlOptions options) {
  return std::make_unique<SdlPresenter>(options);
}

}  // namespace kav5
