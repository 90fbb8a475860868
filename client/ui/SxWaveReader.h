#pragma once
// Readers of wave data for the sound player: the abstract reader and the plain RIFF/WAVE PCM file reader.
#include <QFile>
#include <QString>

#include <cstdint>

// The 16 bytes of a PCM format chunk, as stored in the file.
struct SxWaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

class CSxWaveReader {
public:
    virtual ~CSxWaveReader() = default;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Reads min(remaining, count) bytes; false when not open.
    virtual bool Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead = nullptr) = 0;
    virtual bool SeekSample(std::uint32_t frame) = 0;
    virtual std::uint32_t TellSample() const = 0;
    virtual bool IsEnd() const = 0;
    virtual const SxWaveFormat& GetFormat() const = 0;
    // Whole frames in the data chunk.
    virtual std::uint32_t GetLength() const = 0;
};

class CSxPlainWavFileReader : public CSxWaveReader {
public:
    CSxPlainWavFileReader() = default;
    ~CSxPlainWavFileReader() override;

    // Opens a RIFF/WAVE file in plain PCM and finds its data chunk; a file that is anything else is refused
    // and the reader stays closed.
    bool Open(const QString& path);

    void Close() override;
    bool IsOpen() const override;
    bool Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead = nullptr) override;
    bool SeekSample(std::uint32_t frame) override;
    std::uint32_t TellSample() const override;
    bool IsEnd() const override;
    const SxWaveFormat& GetFormat() const override;
    std::uint32_t GetLength() const override;

private:
    bool Scan();

    QFile m_file;
    std::uint64_t m_dataStart = 0;
    std::uint32_t m_dataSize = 0;
    std::uint32_t m_remaining = 0;
    SxWaveFormat m_format;
};
