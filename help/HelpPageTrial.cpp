// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpPageTrial.h"

#include "help/HelpLayoutCheck.h"
#include "help/HelpResources.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace zyurven::help {

namespace {

// A document that loads what its page names as the help window does.
class TrialDocument final : public QTextDocument {
public:
    explicit TrialDocument(HelpResources& resources) : resources_(resources) {}

protected:
    // Every resource the page names goes through the same HelpResources as LoadPage, so its
    // pictures and style sheets draw on the budget that LoadPage started.
    QVariant loadResource(int type, const QUrl& name) override { return resources_.Load(type, name); }

private:
    HelpResources& resources_;
};

void Draw(QTextDocument& document, int width, double top)
{
    const int height = kTrialViewHeight;
    QImage canvas(std::max(1, width), height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Moves document row `top` to the canvas's first row, while the clip rectangle stays in
    // document coordinates: for a page 5000 high, top 3800 draws rows 3800 to 5000, the last view.
    painter.translate(0, -top);
    document.drawContents(&painter, QRectF(0, top, width, height));
}

}  // namespace

bool TryPage(HelpResources& resources, const QUrl& url, std::span<const TrialView> views)
{
    const std::optional<Page> page = resources.LoadPage(url);
    if (!page)
        return false;
    TrialDocument document(resources);
    document.setDocumentMargin(kDocumentMargin);
    // The first view's font is set before setHtml, so parsing and FitsLayout see the page in a
    // font it is really shown with.
    if (!views.empty())
        document.setDefaultFont(views.front().font);
    // As the window sets it: relative addresses are taken from the page's.
    document.setBaseUrl(url.adjusted(QUrl::RemoveFilename | QUrl::RemoveFragment));
    document.setMetaInformation(QTextDocument::DocumentUrl, url.adjusted(QUrl::RemoveFragment).toString());
    document.setHtml(page->html);
    // FitsLayout runs before any width is set, so a page it refuses is never laid out at the
    // views' widths.
    if (!FitsLayout(document))
        return false;
    for (const TrialView& view : views) {
        document.setDefaultFont(view.font);
        document.setTextWidth(view.width);
        // Asking for the size lays the page out at this width and font; the two draws then paint
        // its top and its bottom.
        const QSizeF size = document.documentLayout()->documentSize();
        Draw(document, view.width, 0);
        Draw(document, view.width, std::max(0.0, size.height() - kTrialViewHeight));
    }
    return true;
}

}  // namespace zyurven::help
