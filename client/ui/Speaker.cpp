/*
 * Turns queued moves and phrases into wave files played one at a time through the shared sound
 * player's slots. QueueMove stores a move as three phrase names. On each call, PumpSpeech expands
 * at most one move into up to three wave paths and then starts the oldest path once the previously
 * started phrase has finished. m_lastSlot remembers the slot of that phrase, so LastPhrasePlaying
 * can check it on later ticks.
 */
#include "Speaker.h"

#include "SxAudio.h"
#include "SxAudioSegment.h"
#include "SxSoundBuffer.h"
#include "WaveNames.h"

CSpeaker::CSpeaker(CSxAudio* audio, const QString& waveFolder) : m_audio(audio), m_waveFolder(waveFolder) {}

// Only the queues are dropped here. The segments belong to the CSxAudio, so the sound in
// m_lastSlot is not stopped.
CSpeaker::~CSpeaker()
{
    // A phrase already playing plays on in its slot.
    m_waveQueue.clear();
    m_moveQueue.clear();
}

void CSpeaker::QueuePhrase(int voice, const QString& name)
{
    if (name.isEmpty())
        return;
    // For example, voice 0 and "Hello" give the wave folder followed by "Mesk/Hello.wav".
    m_waveQueue.push_back(m_waveFolder + QString::fromStdString(wave_names::PhraseFile(voice, name.toStdString())));
}

void CSpeaker::QueueMove(int boardSize, int x, int y, int colour, int voice, const QString& shapeName,
                         int coordinateStyle)
{
    CReadoutMove move;
    move.voice = voice;
    move.colourPhrase = QString::fromStdString(wave_names::ColourPhrase(colour));
    move.coordinatePhrase = QString::fromStdString(wave_names::CoordinatePhrase(boardSize, x, y, coordinateStyle));
    move.shapePhrase = QString::fromStdString(wave_names::ShapePhrase(shapeName.toStdString()));
    m_moveQueue.push_back(std::move(move));
}

bool CSpeaker::LastPhrasePlaying() const
{
    if (!m_audio)
        return false;
    // Before the first play, m_lastSlot is -1 and GetSegment returns null, so nothing counts as
    // playing.
    const CSxAudioSegment* segment = m_audio->GetSegment(m_lastSlot);
    return segment && segment->SoundBuffer() && segment->SoundBuffer()->IsPlaying();
}

void CSpeaker::PumpSpeech()
{
    if (!m_moveQueue.empty()) {
        // An empty colour phrase, such as for colour 0, is dropped by QueuePhrase, so a move can
        // yield fewer than three paths.
        const CReadoutMove move = std::move(m_moveQueue.front());
        m_moveQueue.pop_front();
        QueuePhrase(move.voice, move.colourPhrase);
        QueuePhrase(move.voice, move.coordinatePhrase);
        QueuePhrase(move.voice, move.shapePhrase);
    }
    // Without an audio object, queued paths are kept rather than played.
    if (m_waveQueue.empty() || !m_audio)
        return;
    if (LastPhrasePlaying())
        return;
    // The slot is recorded before the play so that the next tick watches this phrase even if the
    // slot index later moves on.
    m_lastSlot = m_audio->GetSlotIndex();
    const QString path = m_waveQueue.front();
    m_waveQueue.pop_front();
    // A failed load still pops the path and leaves the slot index unchanged, so the next tick
    // tries the next path in the same slot.
    if (m_audio->GetSegment(m_lastSlot)->LoadAndPlay(path))
        m_audio->AdvanceSlot();
}

bool CSpeaker::IsSpeaking() const
{
    return !m_moveQueue.empty() || !m_waveQueue.empty() || LastPhrasePlaying();
}
