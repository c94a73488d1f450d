// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardRecordings.h"

#include <QDataStream>
#include <QIODevice>

namespace zyurven::art {

namespace {

constexpr quint32 kMagic = 0x5A595652;  // "ZYVR"
constexpr quint32 kVersion = 1;
constexpr int kLargestFactor = 8;
// Read and Write both set this stream version, so the byte layout does not follow the running Qt's
// default.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

}  // namespace

std::optional<CardRecordings> CardRecordings::Read(const QByteArray& file)
{
    QDataStream in(file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0;
    qint32 count = 0;
    in >> magic >> version >> count;
    // A count other than kImageCount rejects the whole file, so every index of recordings_ is
    // filled from it.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || count != kImageCount)
        return std::nullopt;
    CardRecordings recordings;
    for (CardRecording& recording : recordings.recordings_) {
        qint32 factor = 0;
        in >> recording.paint >> recording.overlay >> factor;
        // Keeping factor within 1..8 bounds the canvas Supersample allocates to at most 8 times
        // each side, 64 times the pixels.
        if (in.status() != QDataStream::Ok || factor < 1 || factor > kLargestFactor)
            return std::nullopt;
        recording.factor = factor;
    }
    // Trailing bytes also reject the file: only a stream that ends exactly after the last
    // recording is accepted.
    if (!in.atEnd())
        return std::nullopt;
    return recordings;
}

QByteArray CardRecordings::Write() const
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << qint32(kImageCount);
    for (const CardRecording& recording : recordings_)
        out << recording.paint << recording.overlay << qint32(recording.factor);
    return file;
}

const CardRecording& CardRecordings::At(int index) const
{
    // at() throws std::out_of_range for an index outside 0..kImageCount-1.
    return recordings_.at(static_cast<std::size_t>(index));
}

void CardRecordings::Set(int index, CardRecording recording)
{
    recordings_.at(static_cast<std::size_t>(index)) = std::move(recording);
}

QByteArray CardRecordings::Pack(const QPicture& picture)
{
    if (picture.isNull())
        return {};
    // A null picture is stored as an empty array, which Unpack turns back into a null picture;
    // everything else is compressed at the highest level.
    return qCompress(QByteArray(picture.data(), picture.size()), 9);
}

QPicture CardRecordings::Unpack(const QByteArray& packed)
{
    QPicture picture;
    if (packed.isEmpty())
        return picture;
    const QByteArray data = qUncompress(packed);
    // qUncompress gives an empty array for damaged data, so the picture then stays null.
    if (!data.isEmpty())
        picture.setData(data.constData(), static_cast<uint>(data.size()));
    return picture;
}

}  // namespace zyurven::art
