// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpTrialRequest.h"

#include <QDataStream>
#include <QIODevice>

namespace zyurven::help {

namespace {

constexpr quint32 kMagic = 0x5a485452;  // "ZHTR"
constexpr quint32 kVersion = 1;

}  // namespace

QByteArray WriteTrialRequest(const TrialRequest& request)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version and the order of the fields here must match ReadTrialRequest exactly.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << request.page << qint32(request.views.size());
    for (const TrialRequest::View& view : request.views)
        out << qint32(view.width) << view.font;
    out << request.helpFile;
    return bytes;
}

std::optional<TrialRequest> ReadTrialRequest(QByteArrayView bytes)
{
    // The size is checked before the copy, so an oversized input is never duplicated.
    if (bytes.size() > TrialRequest::kMaxBytes)
        return std::nullopt;
    const QByteArray copy = bytes.toByteArray();
    QDataStream in(copy);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 version = 0;
    qint32 count = 0;
    TrialRequest request;
    in >> magic >> version >> request.page >> count;
    // A stream that ran out of bytes reports a status other than Ok, so a cut-off request fails
    // here; count must lie from 1 to kMaxViews.
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || count < 1 ||
        count > TrialRequest::kMaxViews || !request.page.startsWith(u'/'))
        return std::nullopt;
    for (qint32 i = 0; i < count; ++i) {
        qint32 width = 0;
        QString font;
        in >> width >> font;
        // Each width must lie from 1 to kMaxWidth, 16384 pixels.
        if (in.status() != QDataStream::Ok || width < 1 || width > TrialRequest::kMaxWidth)
            return std::nullopt;
        request.views.append({width, font});
    }
    in >> request.helpFile;
    // atEnd refuses trailing bytes after the help file, so only a whole request with nothing after
    // it is accepted.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return request;
}

}  // namespace zyurven::help
