#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "match/SpeechSynth.hpp"
#include "platform/audio/WavWriter.hpp"
#include "tools/TempDirectory.hpp"

namespace fs = std::filesystem;

namespace {

// A stand-in synthesizer: a script that writes its arguments, each ended by a
// NUL byte, to a file of its own per run, and copies a prepared WAV to the
// file named after -w.
class SpeechSynthTest : public ::testing::Test {
  protected:
    TempDirectory home{"speech"};
    const fs::path dir = home.Path();
    fs::path bin, cache, runs, wav;

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        bin = dir / "bin";
        cache = dir / "cache";
        runs = dir / "runs";
        wav = dir / "voice.wav";
        fs::create_directories(bin);
        fs::create_directories(runs);
        // 0.25 s of a quiet tone at 22050 Hz, like a short spoken word.
        std::vector<float> samples(5512);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25 % 2) ? 0.2f : -0.2f;
        ASSERT_TRUE(sktest::WriteWav(sk::AudioClip("voice", samples, 1, 22050), wav.string()));
        std::vector<float> silence(5512, 0.f);
        ASSERT_TRUE(sktest::WriteWav(sk::AudioClip("silence", silence, 1, 22050),
                                     (dir / "silence.wav").string()));
    }

    void Script(const std::string& name, const std::string& body, bool executable = true) {
        const fs::path file = bin / name;
        std::ofstream(file) << "#!/bin/sh\n" << body;
        ::chmod(file.c_str(), executable ? 0755 : 0644);
    }
    void FakeSynth(const std::string& name = "espeak-ng") {
        Script(name, "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + runs.string() +
                         "/'$$\n"
                         "out=\nwhile [ $# -gt 0 ]; do [ \"$1\" = -w ] && out=$2; shift; done\n"
                         "cp '" +
                         wav.string() + "' \"$out\"\n");
    }
    // A minute for a stand-in run that should finish: on a loaded machine starting a shell
    // script can take seconds, and a run killed early would read as a silent line.
    SpeechSynth::Options Options(float timeout = 60.f) const {
        SpeechSynth::Options o;
        o.searchPath = bin.string();
        o.cacheDirectory = cache;
        o.timeoutSeconds = timeout;
        return o;
    }
    // The runs the script saw, each as its argument vector.
    std::vector<std::vector<std::string>> Runs() const {
        std::vector<std::vector<std::string>> all;
        for (const auto& entry : fs::directory_iterator(runs)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<std::string> args;
            for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
            all.push_back(args);
        }
        return all;
    }
};

TEST_F(SpeechSynthTest, TheProgramIsFoundOnlyAsAnExecutableFileInAnAbsoluteSearchDirectory) {
    const fs::path other = dir / "other";
    fs::create_directories(other / "espeak-ng");  // a directory of that name is no program
    Script("espeak-ng", "exit 0\n");
    Script("not-executable", "exit 0\n", /*executable=*/false);
    struct Case {
        std::string name, path;
        fs::path found;
    };
    const Case cases[] = {
        {"espeak-ng", other.string() + ":" + bin.string(), bin / "espeak-ng"},
        {"espeak-ng", "::relative/bin:" + bin.string(), bin / "espeak-ng"},
        {"espeak-ng", other.string(), {}},
        {"espeak-ng", "", {}},
        {"not-executable", bin.string(), {}},
        {"bin/espeak-ng", dir.string(), {}},  // a name, never a path
        {"", bin.string(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeechSynth::FindProgram(c.name, c.path), c.found) << c.name << " in " << c.path;
}

TEST_F(SpeechSynthTest, ALineIsOneArgumentOfADirectRunNeverShellTextAndItsRecordingIsCached) {
    FakeSynth();
    // Every character a shell would act on, and a leading dash.
    const std::string line = "-x it's \"in\"; $(touch pwned) `touch pwned` & | > out * ~ \\ \n";
    const VoiceSettings voice{"en-gb", 170, 50};
    fs::path cached;
    {
        SpeechSynth synth(Options());
        ASSERT_TRUE(synth.available());
        EXPECT_EQ(synth.program(), bin / "espeak-ng");
        const ClipSlot slot = synth.Speak(line, voice);
        const sk::AudioClipPtr clip = slot.Wait();
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), 0.25f, 0.001f);
        EXPECT_EQ(clip->frequency(), 22050);
        // Asking again shares the first request.
        EXPECT_EQ(synth.Speak(line, voice).Wait(), clip);
        cached = synth.CachePath(line, voice);
    }
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<std::string>& args = runs[0];
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args.back(), line);
    EXPECT_EQ(args[args.size() - 2], "--");
    const auto w = std::find(args.begin(), args.end(), "-w");
    ASSERT_NE(w, args.end());
    EXPECT_EQ(fs::path(*(w + 1)).parent_path(), cache);
    EXPECT_NE(std::find(args.begin(), args.end(), "en-gb"), args.end());
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(bin / "pwned"));
    EXPECT_TRUE(fs::exists(cached));

    // A later run reads the cache and does not speak again; another voice does.
    SpeechSynth later(Options());
    ASSERT_NE(later.Speak(line, voice).Wait(), nullptr);
    EXPECT_EQ(Runs().size(), 1u);
    EXPECT_NE(later.Speak(line, {"en-us", 170, 50}).Wait(), nullptr);
    EXPECT_EQ(Runs().size(), 2u);
    EXPECT_NE(later.CachePath(line, {"en-us", 170, 50}), cached);
    EXPECT_NE(later.CachePath(line, {"en-gb", 171, 50}), cached);
    EXPECT_NE(later.CachePath(line + " ", voice), cached);
}

TEST_F(SpeechSynthTest, AFailedOrHangingRunLeavesTheLineSilentAndNoFileBehind) {
    struct Case {
        const char* what;
        std::string body;
        float timeout;
    };
    const Case cases[] = {
        {"fails", "exit 3\n", 10.f},
        {"writes half and fails",
         "while [ $# -gt 0 ]; do [ \"$1\" = -w ] && echo RIFF > \"$2\"; shift; done\nexit 1\n",
         10.f},
        {"exits well but writes nothing", "exit 0\n", 10.f},
        // On a full disk the synthesizer still succeeds, with an empty or a silent file.
        {"exits well with an empty file",
         "while [ $# -gt 0 ]; do [ \"$1\" = -w ] && : > \"$2\"; shift; done\n", 10.f},
        {"exits well with silence",
         "while [ $# -gt 0 ]; do [ \"$1\" = -w ] && cp '" + (dir / "silence.wav").string() +
             "' \"$2\"; shift; done\n",
         10.f},
        {"hangs", "exec sleep 30\n", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cache);
        Script("espeak-ng", c.body);
        SpeechSynth synth(Options(c.timeout));
        EXPECT_EQ(synth.Speak("Saved!", {}).Wait(), nullptr);
        EXPECT_TRUE(!fs::exists(cache) || fs::is_empty(cache));
    }
}

// A run is judged by the processor time it uses, not by how long a busy machine makes it take:
// one that waits longer than its processor allowance still speaks, one that spins is killed
// although the wall clock would let it run for minutes; and at exit a run that hangs is killed
// rather than waited for.
TEST_F(SpeechSynthTest, ARunIsStoppedByTheProcessorTimeItUsesAndAtExit) {
    const std::string speak =
        "while [ $# -gt 0 ]; do [ \"$1\" = -w ] && cp '" + wav.string() + "' \"$2\"; shift; done\n";
    struct Case {
        const char* what;
        std::string body;
        bool speaks;
    };
    const Case cases[] = {
        {"waits two seconds, then speaks", "sleep 2\n" + speak, true},
        {"spins", "while :; do :; done\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cache);
        Script("espeak-ng", c.body);
        SpeechSynth::Options o = Options(/*timeout=*/600.f);
        o.cpuSeconds = 1;
        SpeechSynth synth(o);
        EXPECT_EQ(synth.Speak("Saved!", {}).Wait() != nullptr, c.speaks);
    }

    Script("espeak-ng", "exec sleep 600\n");
    ClipSlot hung;
    {
        SpeechSynth synth(Options(/*timeout=*/600.f));
        hung = synth.Speak("Saved!", {});
    }
    EXPECT_TRUE(hung.Ready());
    EXPECT_EQ(hung.Wait(), nullptr);
    EXPECT_TRUE(!fs::exists(cache) || fs::is_empty(cache));
}

// A made line stays in its recording: while someone plays it every taker shares the one clip,
// once no one does nothing holds it and the next take reads the file again, and a recording
// gone from the cache since leaves the line silent.
TEST_F(SpeechSynthTest, ARecordingIsReadWhenTakenSharedWhilePlayedAndNotHeldAfter) {
    FakeSynth();
    SpeechSynth synth(Options());
    const ClipSlot slot = synth.Speak("Goal!", {});
    std::weak_ptr<const sk::AudioClip> played;
    std::vector<float> heard;
    {
        const sk::AudioClipPtr clip = slot.Wait();
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(slot.Ready());
        EXPECT_EQ(slot.Get(), clip);
        played = clip;
        heard.assign(clip->samples().begin(), clip->samples().end());
    }
    EXPECT_TRUE(played.expired());
    sk::AudioClipPtr again = slot.Get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<float>(again->samples().begin(), again->samples().end()), heard);
    EXPECT_EQ(Runs().size(), 1u);  // read back, not spoken again

    fs::remove(synth.CachePath("Goal!", {}));
    EXPECT_EQ(slot.Get(), again);  // still playing: the clip in hand
    const std::weak_ptr<const sk::AudioClip> last = again;
    again.reset();
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_EQ(slot.Wait(), nullptr);
}

// What a killed run left: its unfinished recordings go at the next start, those of a run still
// going and the finished ones stay; a damaged recording in the cache is made again; and no
// descriptor of the game reaches the synthesizer.
TEST_F(SpeechSynthTest, LeftoversGoDamagedRecordingsAreRedoneAndNoDescriptorLeaks) {
    fs::create_directories(cache);
    const std::string running = "line-1.wav.part-" + std::to_string(::getpid()) + "-0";
    for (const std::string name : {"line-1.wav", "line-2.wav.part-4194305-3", running.c_str()})
        std::ofstream(cache / name) << "x";
    SpeechSynth::RemoveLeftovers(cache);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(cache))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"line-1.wav", running}));

    // The script lists its open descriptors beside the recording it copies.
    Script("espeak-ng", "ls /proc/$$/fd > '" + (dir / "fds").string() +
                            "'\nwhile [ $# -gt 0 ]; do [ \"$1\" = -w ] && cp '" + wav.string() +
                            "' \"$2\"; shift; done\n");
    const int inherited = ::open(wav.c_str(), O_RDONLY);  // no close-on-exec
    ASSERT_GE(inherited, 3);
    SpeechSynth synth(Options());
    std::ofstream(synth.CachePath("Goal!", {})) << "RIFF but not a recording";
    EXPECT_NE(synth.Speak("Goal!", {}).Wait(), nullptr);
    ::close(inherited);
    std::ifstream fds(dir / "fds");
    std::vector<std::string> open;
    for (std::string fd; fds >> fd;) open.push_back(fd);
    // 0, 1, 2, and from 10 up the shell's own (its script, its saved output).
    for (const std::string& fd : open) EXPECT_TRUE(std::stoi(fd) < 3 || std::stoi(fd) >= 10) << fd;
    EXPECT_EQ(std::count(open.begin(), open.end(), std::to_string(inherited)), 0);
}

// The machine's own synthesizer, where there is one: the arguments must be
// ones it understands, and what it writes a recording the game can play.
TEST_F(SpeechSynthTest, TheInstalledSynthesizerSpeaksALineIntoAPlayableRecording) {
    SpeechSynth::Options options;
    options.cacheDirectory = cache;
    SpeechSynth synth(options);
    if (!synth.available()) GTEST_SKIP() << "no speech synthesizer on the search path";
    const std::string line = "Off the post! So close, and yet so far!";
    const sk::AudioClipPtr clip = synth.Speak(line, {"en-gb", 170, 50}).Wait();
    ASSERT_NE(clip, nullptr);
    // Nine words at 170 a minute, give or take the pauses.
    EXPECT_GT(clip->length(), 1.5f);
    EXPECT_LT(clip->length(), 6.f);
    float peak = 0.f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    // Faster speech is shorter.
    const sk::AudioClipPtr quick = synth.Speak(line, {"en-gb", 340, 50}).Wait();
    ASSERT_NE(quick, nullptr);
    EXPECT_LT(quick->length(), clip->length() * 0.8f);
}

TEST_F(SpeechSynthTest, FinishReturnsOnceEveryLineAskedForIsMadeOrHasFailed) {
    FakeSynth();
    Script("broken-synth", "exit 1\n");
    for (const char* program : {"espeak-ng", "broken-synth"}) {
        SCOPED_TRACE(program);
        SpeechSynth::Options options = Options();
        options.program = program;
        options.cacheDirectory = cache / program;
        SpeechSynth synth(options);
        ASSERT_TRUE(synth.available());
        synth.Finish();  // nothing asked for yet
        std::vector<ClipSlot> slots;
        for (const char* line : {"One", "Two", "Three", "Four", "Five"})
            slots.push_back(synth.Speak(line, {}));
        synth.Finish();
        for (const ClipSlot& slot : slots) {
            ASSERT_TRUE(slot.Ready());
            EXPECT_EQ(slot.Get() != nullptr, std::string(program) == "espeak-ng");
        }
    }
}

TEST_F(SpeechSynthTest, WithoutASynthesizerNoSlotEverFills) {
    SpeechSynth synth(Options());
    EXPECT_FALSE(synth.available());
    const ClipSlot slot = synth.Speak("Goal!", {});
    EXPECT_FALSE(slot.Ready());
    EXPECT_EQ(slot.Wait(), nullptr);
    EXPECT_EQ(slot.Get(), nullptr);
}

}  // namespace
