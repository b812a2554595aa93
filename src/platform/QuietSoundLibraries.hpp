#pragma once

// While one lives, the system's sound libraries keep what they say of their
// own accord off the standard error stream: on Linux, ALSA prints a dozen
// lines for every device it fails to open where there is no sound card,
// while the show says in one line of its own that it plays without sound.
// Elsewhere it does nothing. Make it around the opening of the sound device
// only, so that what the libraries say later is still seen.
class QuietSoundLibraries {
public:
    QuietSoundLibraries();
    ~QuietSoundLibraries();
    QuietSoundLibraries(const QuietSoundLibraries&) = delete;
    QuietSoundLibraries& operator=(const QuietSoundLibraries&) = delete;

private:
    // The library whose messages are held, opened for as long as this lives;
    // null where there is none.
    void* m_library = nullptr;
};
