#pragma once
// Spoken read-out: plays queued voice phrases one after another and turns queued moves into phrases,
// paced by the board view's timer ticks.
#include <QString>

#include <deque>

class CSxAudio;

class CSpeaker {
public:
    struct CReadoutMove {
        int voice = 0;
        QString colourPhrase;     // "Black", "White" or empty
        QString coordinatePhrase; // "International/…" or "Japanese/…"
        QString shapePhrase;      // "Shape/" + the shape name
    };

    // audio: the view's sound player (not owned); waveFolder: the folder of the wave files, ending in "/Wav/".
    CSpeaker(CSxAudio* audio, const QString& waveFolder);
    ~CSpeaker();

    void SetWaveFolder(const QString& waveFolder) { m_waveFolder = waveFolder; }
    const QString& GetWaveFolder() const { return m_waveFolder; }

    // Queues the wave file of a phrase ("Hello", "Byoyomi/Start", …) in voice 0 or 1; nothing for an empty name.
    void QueuePhrase(int voice, const QString& name);
    // Queues the read-out of a move: colour 2 Black, 1 White; (x, y) 0-based with y from the top on an
    // n×n board; shapeName as the engine named the move before it was made; style 1 numbers, else letters.
    void QueueMove(int boardSize, int x, int y, int colour, int voice, const QString& shapeName, int coordinateStyle);

    // One timer tick: expands at most one queued move and starts the next phrase once the last has finished.
    void PumpSpeech();
    // True while anything is queued or the last phrase is still playing.
    bool IsSpeaking() const;

    // Paths still to play, oldest first.
    const std::deque<QString>& WaveQueue() const { return m_waveQueue; }
    int GetLastSlot() const { return m_lastSlot; }

private:
    bool LastPhrasePlaying() const;

    CSxAudio* m_audio;
    QString m_waveFolder;
    std::deque<QString> m_waveQueue;
    std::deque<CReadoutMove> m_moveQueue;
    int m_lastSlot = -1;
};
