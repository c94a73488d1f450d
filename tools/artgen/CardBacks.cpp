// SPDX-License-Identifier: GPL-3.0-or-later
//
// The card backs: one painting for each design that the game's list of card
// backs names (resources/CardBacks.h). Each is painted in card units on a
// canvas four times the card's size and then scaled down, except the woven
// "classic" patterns (resources/art/Weave.h), which are set pixel by pixel.
// Pictures of animals and things come from the colour emoji font; the rest
// is drawn here. The paintings are also recorded, for the pictures drawn at
// other sizes.
#include "ArtKit.h"
#include "CardArt.h"

#include "resources/art/Weave.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QRadialGradient>

#include <cmath>

namespace artgen {

namespace {

using zyurven::CardBackDesign;

// Paintings work in these card units: the whole card is the rectangle 0..W by 0..H, whatever size
// the canvas finally has, and every coordinate below is measured against it.
constexpr qreal W = kCardW;
constexpr qreal H = kCardH;
constexpr qreal kPi = 3.14159265358979323846;

// The whole card in card units, used as the fill rectangle by most backgrounds.
const QRectF kCard(0, 0, W, H);


// The gradient runs from the top edge of `r` to its bottom edge in the painter's current
// coordinates, so `top` lands on r.top() and `bottom` on r.bottom(); used for both full-card skies
// and partial bands such as a sea below y 44.
void VerticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A soft disc: a radial gradient from `inner` at the centre to `outer` (transparent by default) at
// radius `r`. It leaves the pen at NoPen and the brush at the gradient, so callers that stroke
// afterwards must set their own pen.
void Glow(QPainter& p, QPointF c, qreal r, const QColor& inner, const QColor& outer = Qt::transparent)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Scatters `count` dots inside `area`, taking four values from `rng` per dot (two for the
// position, one radius between 0.25 and 0.7, one alpha between 140 and 255), so changing `count`
// shifts every later value the caller draws from the same generator.
void Stars(QPainter& p, Lcg& rng, int count, const QRectF& area)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.Uniform(area.left(), area.right()), rng.Uniform(area.top(), area.bottom()));
        const qreal r = rng.Uniform(0.25, 0.7);
        p.setBrush(QColor(255, 255, 235, static_cast<int>(rng.Uniform(140, 255))));
        p.drawEllipse(c, r, r);
    }
}

// A fluffy cloud of overlapping puffs, white on top and a little grey below.
void Cloud(QPainter& p, QPointF c, qreal size, int alpha = 255)
{
    // Winding fill makes the overlapping puff ellipses add up to one solid shape; with odd-even
    // fill the areas where two puffs overlap would be left as holes.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Each puff is an offset and radius in multiples of `size`; the ellipses are drawn 0.9 times
    // as tall as they are wide.
    const struct {
        qreal dx, dy, r;
    } puffs[] = {
        {-0.55, 0.10, 0.32}, {-0.22, -0.12, 0.42}, {0.18, -0.22, 0.48},
        {0.55, 0.02, 0.35},  {0.0, 0.12, 0.38},    {0.30, 0.15, 0.30},
    };
    for (const auto& puff : puffs)
        path.addEllipse(QPointF(c.x() + puff.dx * size, c.y() + puff.dy * size), puff.r * size, puff.r * size * 0.9);
    // A rounded slab under the puffs gives the cloud a flat bottom: for size 20 at (20, 18) it
    // spans x 7.6..32.4 and y 19..26.6.
    QRectF flat(c.x() - 0.62 * size, c.y() + 0.05 * size, 1.24 * size, 0.38 * size);
    path.addRoundedRect(flat, 0.18 * size, 0.18 * size);
    // The shading runs from 0.6 size above the centre to 0.45 size below it, covering the puffs'
    // vertical reach, and `alpha` is applied to every stop.
    QLinearGradient g(c.x(), c.y() - 0.6 * size, c.x(), c.y() + 0.45 * size);
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(0.6, QColor(250, 252, 255, alpha));
    g.setColorAt(1, QColor(200, 212, 228, alpha));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // simplified() merges all puffs and the slab into one outline before the single fill.
    p.drawPath(path.simplified());
}

// --- blue and turquoise abstract with light diagonal streaks ----------------
void Abstract1(QPainter& p)
{
    // The base gradient runs diagonally from the top-left corner to the bottom-right corner.
    QLinearGradient base(0, 0, W, H);
    base.setColorAt(0, QColor(8, 24, 96));
    base.setColorAt(0.45, QColor(0, 128, 170));
    base.setColorAt(0.7, QColor(10, 70, 150));
    base.setColorAt(1, QColor(0, 170, 180));
    p.fillRect(kCard, base);
    // Seeded with a fixed number; the glows and then the streaks take their values from it in
    // order.
    Lcg rng(1);
    // Seven soft blobs of radius 12..30, alternating turquoise for odd i and deep blue for even i.
    for (int i = 0; i < 7; ++i) {
        const QPointF c(rng.Uniform(0, W), rng.Uniform(0, H));
        const qreal r = rng.Uniform(12, 30);
        const QColor col = i % 2 ? QColor(64, 224, 208, 150) : QColor(20, 40, 160, 150);
        Glow(p, c, r, col);
    }
    // save/restore keeps the rotation to the streaks only.
    p.save();
    // Streaks are laid out in a frame rotated by -35 degrees about the card centre. Their x range
    // -70..70 exceeds the card's half-diagonal (about 59.7 for 71 x 96), so the streaks can reach
    // every corner after rotation.
    p.translate(W / 2, H / 2);
    p.rotate(-35);
    for (int i = 0; i < 22; ++i) {
        const qreal x = rng.Uniform(-70, 70);
        const qreal w = rng.Uniform(0.4, 3.2);
        const qreal y0 = rng.Uniform(-70, 10), len = rng.Uniform(40, 110);
        // The gradient runs along the streak's length, clear at both ends and peaking at alpha `a`
        // in the middle, so each streak fades in and out.
        QLinearGradient g(0, y0, 0, y0 + len);
        const int a = static_cast<int>(rng.Uniform(60, 170));
        g.setColorAt(0, QColor(255, 255, 255, 0));
        g.setColorAt(0.5, QColor(220, 255, 255, a));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(x, y0, w, len), g);
    }
    p.restore();
}

// --- orange and yellow horizontal stripes -----------------------------------
void Abstract2(QPainter& p)
{
    const QColor colours[] = {QColor(255, 140, 0),   QColor(255, 214, 0),  QColor(245, 100, 10),
                              QColor(255, 236, 110), QColor(255, 170, 30), QColor(250, 196, 40)};
    Lcg rng(2);
    qreal y = 0;
    int i = 0;
    // Stripes of height 2.5..8.5 are stacked until y reaches H; the last one may run past the
    // bottom edge.
    while (y < H) {
        const qreal h = rng.Uniform(2.5, 8.5);
        // i * 5 taken mod 6 steps backwards through the six colours (0, 5, 4, 3, ...), so
        // neighbouring stripes differ, and the value from rng can shift each pick by one place.
        const QColor c = colours[(i * 5 + rng.Below(2)) % 6];
        QLinearGradient g(0, y, 0, y + h);
        // Each stripe is lighter at its top and darker at its bottom, which gives it a rounded
        // look.
        g.setColorAt(0, c.lighter(112));
        g.setColorAt(0.5, c);
        g.setColorAt(1, c.darker(112));
        p.fillRect(QRectF(0, y, W, h), g);
        y += h;
        ++i;
    }
}

// --- a red swirl on white ---------------------------------------------------
void Abstract3(QPainter& p)
{
    p.fillRect(kCard, Qt::white);
    const QPointF c(W / 2, H / 2);
    // Seven arms each `width` = pi / 7 wide at the rim, half the 2 pi / 7 spacing, so red arms and
    // white gaps come out equally wide at the edge.
    constexpr int arms = 7;
    // 2.6 pi is 1.3 turns of twist from centre to rim. `reach` 62 is a little more than the
    // half-diagonal (about 59.7), so the arms reach the corners.
    constexpr qreal twist = 2.6 * kPi;
    constexpr qreal reach = 62;
    QRadialGradient g(c, reach);
    g.setColorAt(0, QColor(150, 0, 20));
    g.setColorAt(0.35, QColor(225, 20, 30));
    g.setColorAt(1, QColor(200, 0, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    for (int arm = 0; arm < arms; ++arm) {
        const qreal base = arm * 2 * kPi / arms;
        const qreal width = kPi / arms;
        QPainterPath path(c);
        constexpr int steps = 90;
        // Leading edge of the arm: the radius grows linearly with t while the angle grows with
        // sqrt(t), so the spiral turns fastest near the centre.
        for (int s = 0; s <= steps; ++s) {
            const qreal t = static_cast<qreal>(s) / steps;
            const qreal a = base + twist * std::sqrt(t);
            path.lineTo(c.x() + reach * t * std::cos(a), c.y() + reach * t * std::sin(a));
        }
        // The trailing edge is walked back from rim to centre so the two edges close into one
        // ribbon. Its angle offset width * (0.4 + 0.6 t) makes the arm 0.4 of its full width at
        // the centre and the full pi / 7 at t = 1.
        for (int s = steps; s >= 0; --s) {
            const qreal t = static_cast<qreal>(s) / steps;
            const qreal a = base + width * (0.4 + 0.6 * t) + twist * std::sqrt(t);
            path.lineTo(c.x() + reach * t * std::cos(a), c.y() + reach * t * std::sin(a));
        }
        path.closeSubpath();
        p.drawPath(path);
    }
    // A white glow over the centre hides the point where all seven arms meet.
    Glow(p, c, 5, QColor(255, 255, 255, 230), QColor(255, 255, 255, 0));
}

// --- a mosaic of light blue squares -----------------------------------------
void Abstract4(QPainter& p)
{
    p.fillRect(kCard, QColor(236, 244, 252));
    Lcg rng(4);
    // Tiles of 6 on a pitch of 7 leave one-unit gaps of the pale base colour as grout.
    constexpr qreal pitch = 7, tile = 6;
    // Rows start at y -1.5, so the first row is cut at the top and the last row (at 89.5) ends at
    // 95.5, just inside H; columns run from x 0 to 63, ten per row.
    for (qreal y = -1.5; y < H; y += pitch) {
        for (qreal x = 0; x < W; x += pitch) {
            QColor c;
            // Hue 190..217, saturation 40..149 and value 205..254 (before the offsets are added,
            // Below is given 28, 110 and 50), one colour per tile.
            c.setHsv(190 + rng.Below(28), 40 + rng.Below(110), 205 + rng.Below(50));
            const QRectF r(x, y, tile, tile);
            p.fillRect(r, c);
            // A thin lighter strip along the top and a darker one along the bottom of each tile
            // give it a bevelled edge.
            p.fillRect(QRectF(x, y, tile, 0.75), c.lighter(118));
            p.fillRect(QRectF(x, y + tile - 0.75, tile, 0.75), c.darker(112));
        }
    }
}

// --- purple and pink haze, glowing spots along the bottom -------------------
void Abstract5(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(40, 0, 70), QColor(150, 40, 140));
    Lcg rng(5);
    for (int i = 0; i < 9; ++i) {
        // The haze blobs may lie up to 5 units outside the card's sides and top, so the colour
        // runs off the edges; they stop 15 units above the bottom.
        const QPointF c(rng.Uniform(-5, W + 5), rng.Uniform(-5, H - 15));
        const qreal r = rng.Uniform(14, 32);
        // The blob colour cycles with i % 3: pink, violet, pale pink.
        const QColor col = i % 3 == 0 ? QColor(255, 110, 200, 130)
            : i % 3 == 1              ? QColor(150, 70, 255, 120)
                                      : QColor(255, 170, 230, 90);
        Glow(p, c, r, col);
    }
    for (int i = 0; i < 6; ++i) {
        // Six spots at x 5.5, 17.5, ..., 65.5 (12 apart), alternating between y 82.5 and 86.5 to
        // make a zigzag.
        const QPointF c(5.5 + i * 12, 84 + (i % 2 ? 2.5 : -1.5));
        // Each spot is a wide pink halo with a small bright core on top that fades to transparent
        // pink.
        Glow(p, c, 7.5, QColor(255, 120, 220, 170));
        Glow(p, c, 3.2, QColor(255, 245, 255, 255), QColor(255, 160, 235, 0));
    }
}

// --- a spiral pastry horn on rainbow dots -----------------------------------
void Pastry(QPainter& p)
{
    p.fillRect(kCard, Qt::white);
    p.setPen(Qt::NoPen);
    int row = 0;
    // Dot rows are 5.2 apart; odd rows start at x 4.5 instead of 2, half of the 5-unit dot
    // spacing, which staggers the rows.
    for (qreal y = 2; y < H; y += 5.2, ++row) {
        for (qreal x = row % 2 ? 4.5 : 2; x < W; x += 5) {
            QColor c;
            // The hue rises with x and y together, so the colours band diagonally: at (2, 2) the
            // hue is 11, and at (67, 96) it is 444 mod 360 = 84.
            c.setHsv(static_cast<int>((x * 3.2 + y * 2.4)) % 360, 190, 250);
            p.setBrush(c);
            p.drawEllipse(QPointF(x, y), 1.5, 1.5);
        }
    }
    // A white glow under the picture fades out the dots around it.
    Glow(p, QPointF(W / 2, H / 2), 30, QColor(255, 255, 255, 235), QColor(255, 255, 255, 0));
    DrawEmoji(p, QStringLiteral("🥐"), QPointF(W / 2, H / 2), 42, -25);
}

// --- two hares hugging on a green hill, crescent moon -----------------------
void Hares(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(160, 205, 240), QColor(225, 242, 255));
    DrawEmoji(p, QStringLiteral("🌙"), QPointF(54, 15), 17, 10);
    // The hill is an ellipse centred at y 122 with a vertical radius of 56, so only its top (from
    // y 66) shows. The gradient centre sits up and to the left for a lit crown.
    QRadialGradient hill(QPointF(30, 70), 70);
    hill.setColorAt(0, QColor(120, 200, 80));
    hill.setColorAt(1, QColor(40, 130, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(hill);
    p.drawEllipse(QPointF(W / 2, 122), 70, 56);
    Lcg rng(6);
    // 26 tiny flowers on the hill between y 76 and 94: every third one, starting with i = 0, is
    // yellow and the others are white.
    for (int i = 0; i < 26; ++i) {
        const qreal x = rng.Uniform(2, W - 2), y = rng.Uniform(76, H - 2);
        p.setBrush(i % 3 ? QColor(255, 255, 255, 200) : QColor(255, 230, 90, 220));
        p.drawEllipse(QPointF(x, y), 0.8, 0.8);
    }
    // Drawn right one first so that the left one's paws lie over it.
    DrawEmoji(p, QStringLiteral("🐇"), QPointF(47.5, 58), 36, -9, false);
    DrawEmoji(p, QStringLiteral("🐇"), QPointF(23.5, 58), 36, 9, true);
}

// --- a black castle on a hill, full moon and bats ---------------------------
void Castle(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(8, 8, 36), QColor(50, 46, 100));
    Lcg rng(7);
    // Stars only in the top 50 units, above the hill.
    Stars(p, rng, 30, QRectF(0, 0, W, 50));
    // The glow is slightly larger than the moon (22 against 20) so the moon gets a halo.
    Glow(p, QPointF(47, 22), 22, QColor(255, 250, 210, 120));
    DrawEmoji(p, QStringLiteral("🌕"), QPointF(47, 22), 20);

    // One near-black is shared by the hill, the castle and the flagpole so they read as one
    // silhouette.
    const QColor black(6, 6, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(black);
    // The hill.
    QPainterPath hill(QPointF(0, 78));
    hill.cubicTo(18, 62, 50, 60, W, 74);
    hill.lineTo(W, H);
    hill.lineTo(0, H);
    hill.closeSubpath();
    p.drawPath(hill);
    // Keep, towers and battlements.
    QPainterPath castle;
    // Winding fill unites the overlapping keep, towers, turret and merlons into one solid shape.
    castle.setFillRule(Qt::WindingFill);
    castle.addRect(QRectF(26, 44, 19, 22));
    castle.addRect(QRectF(19, 38, 8, 28));
    castle.addRect(QRectF(44, 38, 8, 28));
    castle.addRect(QRectF(32, 32, 7, 14));
    // Six merlons (x 26, 29.2, ..., 42.0), each 1.8 wide, standing 2.5 units above the keep's top
    // at y 44.
    for (qreal x = 26; x < 45; x += 3.2)
        castle.addRect(QRectF(x, 41.5, 1.8, 3));
    // Three pointed roofs as separate subpaths (moveTo starts each one): over the left tower, the
    // right tower, and the turret whose apex at (35.5, 21) is where the flagpole starts.
    QPainterPath roofs;
    roofs.moveTo(18, 38);
    roofs.lineTo(23, 27);
    roofs.lineTo(28, 38);
    roofs.moveTo(43, 38);
    roofs.lineTo(48, 27);
    roofs.lineTo(53, 38);
    roofs.moveTo(31, 32);
    roofs.lineTo(35.5, 21);
    roofs.lineTo(40, 32);
    castle.addPath(roofs);
    p.drawPath(castle.simplified());
    p.setPen(QPen(black, 0.6));
    // The flagpole runs from the turret apex up to y 16, where the red pennant is drawn pointing
    // right.
    p.drawLine(QPointF(35.5, 21), QPointF(35.5, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 20, 20));
    p.drawPolygon(QPolygonF({QPointF(35.5, 16), QPointF(39, 17.2), QPointF(35.5, 18.4)}));
    // Lit windows.
    p.setBrush(QColor(255, 210, 90));
    // Small lit windows in both towers, the turret and the keep.
    for (const QRectF& r : {QRectF(22.2, 44, 1.6, 2.4), QRectF(47.2, 44, 1.6, 2.4), QRectF(34.8, 37, 1.6, 2.4),
                            QRectF(29.5, 50, 1.4, 2.2), QRectF(40, 50, 1.4, 2.2)})
        p.drawRoundedRect(r, 0.6, 0.6);
    // The gate and the winding path down the hill.
    p.setBrush(QColor(60, 50, 40));
    // QPainter angles are in sixteenths of a degree: 0 to 180 * 16 draws the upper half of the 6 x
    // 14 ellipse, an arch from y 58 to 65.
    p.drawChord(QRectF(32.5, 58, 6, 14), 0, 180 * 16);
    // The road leaves the gate between x 33 and 38 at y 66, winds down in an S, and meets the
    // bottom between x 18 and 34. Running to H + 1 keeps the antialiased edge below the card.
    QPainterPath road(QPointF(33, 66));
    road.cubicTo(24, 72, 50, 78, 38, 84);
    road.cubicTo(28, 89, 22, 92, 18, H + 1);
    road.lineTo(34, H + 1);
    road.cubicTo(36, 92, 46, 88, 49, 83);
    road.cubicTo(57, 75, 28, 72, 38, 66);
    road.closeSubpath();
    QLinearGradient rg(0, 66, 0, H);
    rg.setColorAt(0, QColor(70, 60, 50));
    rg.setColorAt(1, QColor(120, 104, 84));
    p.setBrush(rg);
    p.drawPath(road);
    // Bats.
    const QImage bat = Silhouette(EmojiImage(QStringLiteral("🦇")), QColor(0, 0, 0));
    // Each bat has a centre, a height in card units and a rotation in degrees.
    const struct {
        qreal x, y, h, a;
    } bats[] = {{42, 17, 6, -10}, {56, 30, 4.5, 12}, {14, 14, 5, 8}, {25, 8, 3.5, -5}};
    for (const auto& b : bats) {
        p.save();
        p.translate(b.x, b.y);
        p.rotate(b.a);
        // The width follows the image's aspect ratio, so the bat is scaled without stretching.
        const qreal w = b.h * bat.width() / bat.height();
        p.drawImage(QRectF(-w / 2, -b.h / 2, w, b.h), bat);
        p.restore();
    }
}

// --- an astronaut above the Earth -------------------------------------------
void Astronaut(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(0, 0, 10), QColor(10, 16, 50));
    Lcg rng(10);
    Stars(p, rng, 45, kCard);
    // The Earth's centre (41.5, 104) lies below the bottom edge, so only its upper part and glow
    // show.
    const QPointF earth(W / 2 + 6, 104);
    Glow(p, earth, 48, QColor(120, 200, 255, 160), QColor(60, 140, 255, 0));
    DrawEmoji(p, QStringLiteral("🌍"), earth, 80, 15);
    DrawEmoji(p, QStringLiteral("🧑‍🚀"), QPointF(30, 36), 34, -18);
}

// --- a striped cat peeking over a ledge -------------------------------------
void Cat(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(255, 248, 232), QColor(250, 230, 205));
    p.save();
    // The clip keeps the cat above y 66, so it appears to sit behind the ledge.
    p.setClipRect(QRectF(0, 0, W, 66));
    DrawEmoji(p, QStringLiteral("🐱"), QPointF(W / 2, 56), 44);
    p.restore();
    // The ledge: a wooden board.
    QLinearGradient wood(0, 65, 0, H);
    wood.setColorAt(0, QColor(170, 105, 55));
    wood.setColorAt(0.12, QColor(140, 82, 40));
    wood.setColorAt(1, QColor(96, 54, 26));
    // The board starts at y 65, one unit above the clip edge, so the board hides the cut line
    // through the cat.
    p.fillRect(QRectF(0, 65, W, H - 65), wood);
    // A light strip from 64.2 to 65.6 marks the front edge of the board.
    p.fillRect(QRectF(0, 64.2, W, 1.4), QColor(200, 140, 80));
    p.setPen(QPen(QColor(80, 45, 20, 120), 0.5));
    for (qreal y : {74.0, 83.0, 91.0})
        p.drawLine(QPointF(0, y), QPointF(W, y));
    // Paws over the edge.
    for (qreal x : {23.0, 48.0}) {
        p.setPen(QPen(QColor(190, 110, 20), 0.5));
        p.setBrush(QColor(252, 196, 62));
        // Each paw, 10 x 7 from y 62 to 69, straddles the ledge edge at 65, so it hangs over the
        // board. Two short lines mark the toes.
        p.drawRoundedRect(QRectF(x - 5, 62, 10, 7), 3.5, 3.5);
        p.setPen(QPen(QColor(170, 90, 20), 0.5));
        p.drawLine(QPointF(x - 1.7, 66), QPointF(x - 1.7, 69));
        p.drawLine(QPointF(x + 1.7, 66), QPointF(x + 1.7, 69));
    }
}

// --- a green frog on orange -------------------------------------------------
void Frog(QPainter& p)
{
    p.fillRect(kCard, QColor(240, 120, 10));
    const QPointF c(W / 2, H / 2);
    p.setPen(Qt::NoPen);
    // Sixteen wedges, each pi/16 wide (half their 2 pi/16 spacing), so lighter and base orange
    // alternate. The length of 90 passes the half-diagonal, so every wedge reaches the card edge.
    for (int i = 0; i < 16; ++i) {
        const qreal a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 16;
        p.setBrush(QColor(255, 150, 30));
        p.drawPolygon(QPolygonF(
            {c, c + QPointF(90 * std::cos(a0), 90 * std::sin(a0)), c + QPointF(90 * std::cos(a1), 90 * std::sin(a1))}));
    }
    Glow(p, c, 34, QColor(255, 220, 120, 220), QColor(255, 170, 40, 0));
    DrawEmoji(p, QStringLiteral("🐸"), c, 40);
}

// --- a pink cartoon bear on white -------------------------------------------
void Bear(QPainter& p)
{
    p.fillRect(kCard, Qt::white);
    p.save();
    // The shadow is a glow squashed to 0.22 of its height about (35.5, 73): radius 24 becomes an
    // ellipse 48 wide and about 10.6 tall.
    p.translate(W / 2, 73);
    p.scale(1, 0.22);
    Glow(p, QPointF(0, 0), 24, QColor(230, 150, 190, 150), QColor(255, 220, 235, 0));
    p.restore();
    // A function-local static: the recoloured image is made on the first call and reused by every
    // later call.
    static const QImage pink = Rehue(EmojiImage(QStringLiteral("🧸")), 335, 0.85, 1.25);
    // Height 52 card units, width from the image's aspect ratio, centred at (35.5, 48).
    const qreal h = 52, w = h * pink.width() / pink.height();
    p.drawImage(QRectF(W / 2 - w / 2, 48 - h / 2, w, h), pink);
}

// --- a flying saucer over dark trees ----------------------------------------
void Ufo(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(4, 8, 30), QColor(30, 46, 90));
    Lcg rng(14);
    // Stars only above y 60; the generator then goes on to the trees.
    Stars(p, rng, 35, QRectF(0, 0, W, 60));
    Glow(p, QPointF(W / 2, 30), 24, QColor(120, 255, 200, 70));
    DrawEmoji(p, QStringLiteral("🛸"), QPointF(W / 2, 32), 30, -8);
    const QImage tree = Silhouette(EmojiImage(QStringLiteral("🌲")), QColor(2, 14, 8));
    // The tree image's width-to-height ratio, used to size each tree without stretching it.
    const qreal tw = tree.width() / static_cast<qreal>(tree.height());
    for (int i = 0; i < 12; ++i) {
        const qreal h = rng.Uniform(11, 19);
        // Twelve trees from x -3 to about 69.6, spaced 6.6 apart with up to 1.5 of jitter, with
        // their bottoms at y 70 and heights of 11..19, so the treeline covers the full width.
        const qreal x = -3 + i * 6.6 + rng.Uniform(-1.5, 1.5);
        p.drawImage(QRectF(x - h * tw / 2, 70 - h, h * tw, h), tree);
    }
    // The ground starts at y 69, one unit above the tree bottoms, so it covers their lower edges.
    p.fillRect(QRectF(0, 69, W, H - 69), QColor(2, 10, 6));
}

// The overlay is drawn on the card-sized image after scaling, so the text is laid out at its final
// pixel size rather than shrunk from the large canvas; full hinting fits the glyphs to those
// pixels.
void UfoCaption(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(font);
    p.setPen(Qt::white);
    // Two bold white lines centred in boxes at y 70..82 and 81..93, over the dark ground.
    p.drawText(QRectF(0, 70, W, 12), Qt::AlignCenter, QStringLiteral("ОНИ УЖЕ"));
    p.drawText(QRectF(0, 81, W, 12), Qt::AlignCenter, QStringLiteral("СРЕДИ НАС"));
}

// --- white clouds in a blue sky ---------------------------------------------
void Clouds(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(30, 100, 200), QColor(130, 185, 245));
    // Four clouds alternating left and right down the card, in different sizes, two of them
    // slightly transparent.
    Cloud(p, QPointF(20, 18), 20, 235);
    Cloud(p, QPointF(54, 40), 24);
    Cloud(p, QPointF(18, 64), 26);
    Cloud(p, QPointF(58, 84), 18, 245);
}

// --- hazel branches with leaves and nuts ------------------------------------
void Leaf(QPainter& p, QPointF base, qreal length, qreal degrees)
{
    p.save();
    p.translate(base);
    p.rotate(degrees);
    QPainterPath leaf(QPointF(0, 0));
    leaf.cubicTo(length * 0.3, -length * 0.42, length * 0.75, -length * 0.34, length, 0);
    leaf.cubicTo(length * 0.75, length * 0.34, length * 0.3, length * 0.42, 0, 0);
    // The gradient is set in the local frame, so the light side turns with the leaf.
    QLinearGradient g(0, -length * 0.4, 0, length * 0.4);
    g.setColorAt(0, QColor(110, 200, 70));
    g.setColorAt(1, QColor(30, 110, 30));
    p.setPen(QPen(QColor(20, 80, 20), 0.3));
    p.setBrush(g);
    p.drawPath(leaf);
    p.setPen(QPen(QColor(200, 240, 150, 160), 0.35));
    // A pale midrib from near the base to 0.85 of the length.
    p.drawLine(QPointF(0.5, 0), QPointF(length * 0.85, 0));
    p.restore();
}

// A nut of radius `r`, drawn 1.1 times as tall as it is wide. The leftover pen is NoPen and the
// brush is the husk's green.
void Nut(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    // The gradient centre is shifted up and to the left by (0.35 r, 0.4 r), with a radius of 1.3
    // r, which puts a highlight on the upper left.
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.3);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(150));
    p.setPen(QPen(colour.darker(200), 0.3));
    p.setBrush(g);
    p.drawEllipse(c, r, r * 1.1);
    // The husk: a small frilled green cap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 150, 50));
    // The husk: an arch over the top of the nut from (-0.9 r, -0.6 r) to (0.9 r, -0.6 r), closed
    // by two shallow curves that dip to -0.65 r at the middle, giving the frilled lower edge.
    QPainterPath cap(QPointF(c.x() - r * 0.9, c.y() - r * 0.6));
    cap.quadTo(c.x(), c.y() - r * 1.9, c.x() + r * 0.9, c.y() - r * 0.6);
    cap.quadTo(c.x() + r * 0.45, c.y() - r * 0.95, c.x(), c.y() - r * 0.65);
    cap.quadTo(c.x() - r * 0.45, c.y() - r * 0.95, c.x() - r * 0.9, c.y() - r * 0.6);
    p.drawPath(cap);
}

// A point on the cubic curve through the four control points `k`, in Bernstein form: t = 0 gives
// k[0] and t = 1 gives k[3]. For the palm trunk at t = 0.5 the result is (30 + 102 + 78 + 36) / 8,
// (86 + 210 + 150 + 32) / 8 = (30.75, 59.75).
QPointF Bezier(const QPointF (&k)[4], qreal t)
{
    const qreal u = 1 - t;
    return u * u * u * k[0] + 3 * u * u * t * k[1] + 3 * u * t * t * k[2] + t * t * t * k[3];
}

// Three branches, each made of two cubic curves, start and end beyond the card's sides so they
// cross the whole width.
void Hazel(QPainter& p, const QColor& top, const QColor& bottom)
{
    VerticalGradient(p, kCard, top, bottom);
    QPainterPath branches[3];
    branches[0].moveTo(-4, 10);
    branches[0].cubicTo(18, 34, 12, -6, 38, 16);
    branches[0].cubicTo(58, 34, 60, 0, 76, 10);
    branches[1].moveTo(-4, 62);
    branches[1].cubicTo(16, 34, 30, 72, 40, 50);
    branches[1].cubicTo(50, 28, 64, 64, 76, 42);
    branches[2].moveTo(8, 102);
    branches[2].cubicTo(2, 84, 34, 96, 38, 80);
    branches[2].cubicTo(44, 64, 68, 92, 76, 76);
    Lcg rng(16);
    for (const QPainterPath& path : branches) {
        p.setBrush(Qt::NoBrush);
        // A thick dark stroke followed by a thin light one shifted up and to the left gives each
        // branch a highlighted edge.
        p.setPen(QPen(QColor(96, 110, 40), 1.9, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(QPen(QColor(160, 175, 80), 0.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path.translated(-0.2, -0.6));
        // Eleven leaves per branch at t = 0.04, 0.128, ..., 0.92 of its length.
        for (int i = 0; i < 11; ++i) {
            const qreal t = 0.04 + i * 0.088;
            // angleAtPercent gives the angle counter-clockwise, while rotate() turns clockwise on
            // the y-down canvas, so the sign is flipped to line the leaf up with the branch.
            const qreal dir = -path.angleAtPercent(t);
            // Plus and minus 60 degrees alternate the leaves between the two sides of the branch,
            // with up to 15 degrees of jitter.
            const qreal side = i % 2 ? 60 : -60;
            Leaf(p, path.pointAtPercent(t), rng.Uniform(9, 12.5), dir + side + rng.Uniform(-15, 15));
        }
        // Two nut pairs per branch near 0.27 and 0.71 of its length (give or take 0.03), hanging
        // 3.8 units below it: a red nut on the left and a yellow one 4.8 units to the right.
        for (qreal t : {0.27, 0.71}) {
            const QPointF at = path.pointAtPercent(t + rng.Uniform(-0.03, 0.03)) + QPointF(0, 3.8);
            Nut(p, at + QPointF(-2.4, 0), 2.8, QColor(215, 40, 25));
            Nut(p, at + QPointF(2.4, 0.9), 2.8, QColor(245, 200, 30));
        }
    }
}

// Hazel on a blue ground.
void Hazel1(QPainter& p)
{
    Hazel(p, QColor(30, 80, 180), QColor(20, 50, 130));
}
// Hazel on a near-black ground.
void Hazel2(QPainter& p)
{
    Hazel(p, QColor(0, 0, 0), QColor(10, 10, 10));
}

// --- palms on a sandy island in turquoise sea, cloudy sky -------------------
void Beach1(QPainter& p)
{
    // The sky fills y 0..44 and the sea fills the rest; the clouds are drawn on the sky before the
    // sea starts.
    VerticalGradient(p, QRectF(0, 0, W, 44), QColor(90, 170, 235), QColor(190, 225, 250));
    Cloud(p, QPointF(18, 14), 16, 240);
    Cloud(p, QPointF(54, 24), 14, 230);
    VerticalGradient(p, QRectF(0, 44, W, H - 44), QColor(30, 200, 200), QColor(0, 130, 170));
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.5));
    Lcg rng(18);
    // Fourteen short white lines, 3 to 8 long, scattered over the sea from y 47 down, as glints on
    // the water.
    for (int i = 0; i < 14; ++i) {
        const qreal x = rng.Uniform(0, W), y = rng.Uniform(47, H);
        p.drawLine(QPointF(x, y), QPointF(x + rng.Uniform(3, 8), y));
    }
    // The island picture is centred at (35.5, 60), straddling the horizon at 44.
    DrawEmoji(p, QStringLiteral("🏝️"), QPointF(W / 2, 60), 52);
}

// --- a drawn palm on yellow sand, blue sea, yellow sun ----------------------
void Beach2(QPainter& p)
{
    VerticalGradient(p, QRectF(0, 0, W, 50), QColor(110, 190, 245), QColor(200, 235, 255));
    // Sun with rays.
    const QPointF sun(54, 16);
    p.setPen(QPen(QColor(255, 205, 0), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Twelve rays 30 degrees apart, each from radius 10 to 14; the disc has radius 8, which leaves
    // a two-unit gap.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * kPi / 6;
        p.drawLine(sun + QPointF(10 * std::cos(a), 10 * std::sin(a)),
                   sun + QPointF(14 * std::cos(a), 14 * std::sin(a)));
    }
    // The gradient centre is shifted two units up and to the left of the disc for a highlight.
    QRadialGradient sg(sun + QPointF(-2, -2), 9);
    sg.setColorAt(0, QColor(255, 250, 150));
    sg.setColorAt(1, QColor(255, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sg);
    p.drawEllipse(sun, 8, 8);
    // Sea with waves.
    VerticalGradient(p, QRectF(0, 48, W, 20), QColor(20, 90, 200), QColor(40, 140, 220));
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.6));
    for (qreal y : {52.0, 57.0, 62.0}) {
        // int(y) % 2 gives 0, 1, 0 for rows 52, 57 and 62, so the middle row starts 4 units in and
        // the rows are staggered. Each wave is a small arch 4 wide, 9 apart.
        for (qreal x = (static_cast<int>(y) % 2) * 4; x < W; x += 9) {
            QPainterPath wave(QPointF(x, y));
            wave.quadTo(x + 2, y - 1.2, x + 4, y);
            p.drawPath(wave);
        }
    }
    // Sand.
    QPainterPath sand(QPointF(0, 70));
    sand.cubicTo(20, 62, 50, 66, W, 64);
    sand.lineTo(W, H);
    sand.lineTo(0, H);
    sand.closeSubpath();
    QLinearGradient sandG(0, 62, 0, H);
    sandG.setColorAt(0, QColor(255, 228, 120));
    sandG.setColorAt(1, QColor(235, 190, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(sandG);
    p.drawPath(sand);
    // Trunk: a curved stack of rings.
    const QPointF trunk[4] = {{30, 86}, {34, 70}, {26, 50}, {36, 32}};
    // Seventeen rings at t = 0, 1/16, ..., 1 along the trunk curve, shrinking from radius 3.4 to
    // 2.1. They are drawn from the base up, so each ring overlaps the one below it.
    for (int i = 0; i <= 16; ++i) {
        const qreal t = i / 16.0;
        const QPointF at = Bezier(trunk, t);
        const qreal r = 3.4 - 1.3 * t;
        p.setPen(QPen(QColor(100, 60, 20), 0.4));
        p.setBrush(QColor(160, 105, 45));
        p.drawEllipse(at, r, r * 0.75);
    }
    // Fronds.
    const QPointF crown = trunk[3];
    // Seven frond directions in degrees, mostly pointing upward and sideways.
    const qreal angles[] = {-170, -135, -95, -50, -15, 25, 160};
    for (qreal a : angles) {
        p.save();
        p.translate(crown);
        p.rotate(a);
        const qreal len = 22;
        QPainterPath frond(QPointF(0, 0));
        // Each frond arcs up and ends 4 units below its base line, so it droops at the tip.
        frond.cubicTo(len * 0.3, -6, len * 0.7, -4, len, 4);
        frond.cubicTo(len * 0.65, 0, len * 0.35, 1, 0, 0);
        p.setPen(QPen(QColor(20, 100, 20), 0.4));
        p.setBrush(QColor(40, 160, 40));
        p.drawPath(frond);
        p.setPen(QPen(QColor(20, 90, 20), 0.5));
        // Six rib lines whose starts follow the frond's upper edge (a sine bulge plus a slight
        // downward slope), each slanting toward the tip.
        for (int k = 1; k < 7; ++k) {
            const qreal x = len * k / 7.0;
            const qreal y = -4.5 * std::sin(kPi * k / 7.0) + 2 * (k / 7.0);
            p.drawLine(QPointF(x, y), QPointF(x + 2, y + 3));
        }
        p.restore();
    }
    // The two coconuts are drawn last, over the base of the fronds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 70, 30));
    p.drawEllipse(crown + QPointF(-2, 2.5), 2, 2);
    p.drawEllipse(crown + QPointF(2, 2.8), 2, 2);
}

// --- red sand dunes, the moon in a dark blue sky ----------------------------
void Desert(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(5, 10, 45), QColor(45, 60, 140));
    Lcg rng(20);
    Stars(p, rng, 30, QRectF(0, 0, W, 50));
    Glow(p, QPointF(20, 20), 16, QColor(255, 250, 220, 90));
    // The gradient centre (18, 18) is off the disc's centre (20, 20), which lights the upper left.
    QRadialGradient moon(QPointF(18, 18), 9);
    moon.setColorAt(0, QColor(255, 255, 235));
    moon.setColorAt(1, QColor(235, 225, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(QPointF(20, 20), 7.5, 7.5);
    // Two translucent craters.
    p.setBrush(QColor(210, 200, 160, 120));
    p.drawEllipse(QPointF(17, 18), 1.6, 1.6);
    p.drawEllipse(QPointF(22.5, 23), 1.2, 1.2);

    // Three dunes, back to front; each has a crest line that parts its
    // moonlit side from its shaded side.
    struct Dune {
        QPointF left, crest, right;
        // `lit` colours the whole dune; `shade` colours the part right of the crest-to-foot curve.
        // E.g. the back dune's shade runs from its crest at (46, 46) down to x 62 at the bottom.
        qreal foot;  // where the shade line meets the bottom
        QColor lit, shade;
    };
    // Listed back to front, so each nearer dune is painted over the ones behind it.
    const Dune dunes[] = {
        {{-2, 58}, {46, 46}, {W + 2, 56}, 62, QColor(165, 58, 48), QColor(105, 30, 35)},
        {{-2, 60}, {22, 56}, {W + 2, 72}, 40, QColor(196, 78, 48), QColor(128, 38, 32)},
        {{-2, 84}, {50, 68}, {W + 2, 78}, 70, QColor(226, 104, 56), QColor(150, 52, 34)},
    };
    p.setPen(Qt::NoPen);
    for (const Dune& d : dunes) {
        QPainterPath body(d.left);
        // Both slopes are quadratic curves whose control points sit 2 and 1 units below the crest
        // height. The body then closes two units beyond the sides and bottom, which keeps
        // antialiased edges outside the card.
        body.quadTo(QPointF((d.left.x() + d.crest.x()) / 2, d.crest.y() + 2), d.crest);
        body.quadTo(QPointF((d.crest.x() + d.right.x()) / 2, d.crest.y() + 1), d.right);
        body.lineTo(W + 2, H + 2);
        body.lineTo(-2, H + 2);
        body.closeSubpath();
        QLinearGradient litG(0, d.crest.y(), 0, H);
        litG.setColorAt(0, d.lit.lighter(115));
        litG.setColorAt(1, d.lit.darker(115));
        p.setBrush(litG);
        p.drawPath(body);
        // The shaded flank: right of a curve from the crest down to the foot.
        QPainterPath shade(d.crest);
        shade.cubicTo(d.crest + QPointF(-3, 12), QPointF(d.foot + 6, H - 10), QPointF(d.foot, H + 2));
        shade.lineTo(W + 2, H + 2);
        shade.lineTo(W + 2, -2);
        shade.lineTo(d.crest.x(), -2);
        shade.closeSubpath();
        p.save();
        p.setClipPath(body);
        // The shade darkens horizontally from the crest toward the right edge.
        QLinearGradient shadeG(d.crest.x(), 0, W, 0);
        shadeG.setColorAt(0, d.shade);
        shadeG.setColorAt(1, d.shade.darker(125));
        p.setBrush(shadeG);
        p.drawPath(shade);
        // Ripples on the lit side.
        p.setPen(QPen(d.lit.lighter(125), 0.35));
        p.setBrush(Qt::NoBrush);
        // Three ripples left of the crest, 5 units apart below it, drawn inside the same clip so
        // they stay within the dune's outline.
        for (int k = 1; k <= 3; ++k) {
            QPainterPath ripple(QPointF(d.crest.x() - 26, d.crest.y() + 5 + k * 5));
            ripple.quadTo(d.crest.x() - 14, d.crest.y() + 2 + k * 5, d.crest.x() - 4, d.crest.y() + 6 + k * 5);
            p.drawPath(ripple);
        }
        // restore() drops the clip so the next dune is not limited to this one's body.
        p.restore();
        p.setPen(Qt::NoPen);
    }
}

// --- a red toy robot on blue ------------------------------------------------
void Robot(QPainter& p)
{
    QRadialGradient bg(QPointF(W / 2, H / 2), 60);
    bg.setColorAt(0, QColor(70, 140, 240));
    bg.setColorAt(1, QColor(15, 45, 140));
    p.fillRect(kCard, bg);
    // A faint white grid with 7-unit spacing, offset by 3.5 from the edges.
    p.setPen(QPen(QColor(255, 255, 255, 30), 0.5));
    for (qreal x = 3.5; x < W; x += 7)
        p.drawLine(QPointF(x, 0), QPointF(x, H));
    for (qreal y = 3.5; y < H; y += 7)
        p.drawLine(QPointF(0, y), QPointF(W, y));

    // Builds a left-to-right gradient across `r` in its absolute coordinates (light on the left,
    // dark on the right), so each rectangle needs its own gradient.
    auto shaded = [](const QRectF& r, const QColor& c) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, c.lighter(140));
        g.setColorAt(0.4, c);
        g.setColorAt(1, c.darker(150));
        return g;
    };
    const QColor red(220, 30, 30), grey(170, 175, 185), dark(60, 20, 20);
    // Every outline on the robot uses this thin dark pen; the steps that change the pen set it
    // back to this one.
    p.setPen(QPen(dark, 0.5));
    // Antenna.
    p.drawLine(QPointF(W / 2, 14), QPointF(W / 2, 8));
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(QPointF(W / 2, 7), 2, 2);
    // Legs and feet.
    for (qreal x : {27.0, 44.0}) {
        const QRectF leg(x - 3, 66, 6, 14);
        p.setBrush(shaded(leg, grey));
        p.drawRect(leg);
        const QRectF foot(x - 5.5, 79, 11, 5);
        p.setBrush(shaded(foot, red));
        p.drawRoundedRect(foot, 2, 2);
    }
    // Arms with claws.
    for (int side : {-1, 1}) {
        // Each arm is 6 wide, from x 16 on the left and from x 49 on the right, flush against the
        // body, which spans 22..49.
        const QRectF arm(W / 2 + side * 16.5 - 3, 42, 6, 17);
        p.setBrush(shaded(arm, grey));
        p.drawRoundedRect(arm, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(grey.darker(130), 1.8, Qt::SolidLine, Qt::RoundCap));
        // The arc starts at 20 degrees and sweeps -220 degrees (both in sixteenths of a degree),
        // which leaves an open ring as a claw below the arm. The thick round-capped pen is
        // replaced by the outline pen right after.
        p.drawArc(QRectF(arm.center().x() - 3.5, 58, 7, 7), 20 * 16, -220 * 16);
        p.setPen(QPen(dark, 0.5));
    }
    // Body.
    const QRectF body(W / 2 - 13.5, 38, 27, 30);
    p.setBrush(shaded(body, red));
    p.drawRoundedRect(body, 3, 3);
    const QRectF panel(W / 2 - 8, 44, 16, 12);
    p.setBrush(QColor(250, 230, 200));
    p.drawRoundedRect(panel, 1.5, 1.5);
    const QColor lamps[] = {QColor(0, 200, 80), QColor(255, 210, 0), QColor(40, 120, 255)};
    // Three lamps at x 31, 35.5 and 40 on the panel.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        p.drawEllipse(QPointF(W / 2 - 4.5 + i * 4.5, 48), 1.5, 1.5);
    }
    p.setPen(QPen(QColor(120, 120, 130), 0.6));
    for (qreal y : {52.0, 54.0})
        p.drawLine(QPointF(W / 2 - 5, y), QPointF(W / 2 + 5, y));
    p.setPen(QPen(dark, 0.5));
    // Neck and head.
    p.setBrush(grey);
    // The neck is drawn after the body, so it lies over the body's top edge; the head, drawn next,
    // covers its upper end.
    p.drawRect(QRectF(W / 2 - 4, 34, 8, 5));
    const QRectF head(W / 2 - 11, 14, 22, 21);
    p.setBrush(shaded(head, red));
    p.drawRoundedRect(head, 4, 4);
    for (int side : {-1, 1}) {
        p.setBrush(grey);
        // Ears at x 22.5..25.5 and 46.5..49.5, just outside the head's sides (24.5 and 46.5).
        p.drawRoundedRect(QRectF(W / 2 + side * 12.5 - 1.5, 20, 3, 8), 1, 1);
        const QPointF eye(W / 2 + side * 5, 22.5);
        p.setBrush(Qt::white);
        p.drawEllipse(eye, 3.6, 3.6);
        p.setBrush(QColor(20, 20, 20));
        // The pupil is shifted down and to the right; the small white spot (drawn with no pen)
        // sits up and to the left as a highlight.
        p.drawEllipse(eye + QPointF(0.4, 0.4), 1.7, 1.7);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(eye + QPointF(-0.3, -0.4), 0.6, 0.6);
        p.setPen(QPen(dark, 0.5));
    }
    const QRectF mouth(W / 2 - 6, 28.5, 12, 3.6);
    p.setBrush(QColor(240, 240, 240));
    p.drawRoundedRect(mouth, 1, 1);
    // Three dividers at 3, 6 and 9 units split the 12-wide mouth into four teeth.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(mouth.left() + i * 3, mouth.top()), QPointF(mouth.left() + i * 3, mouth.bottom()));
}

// --- a dark rose with red hearts over blue stripes, speckled frame ----------
void Rose1(QPainter& p)
{
    p.fillRect(kCard, Qt::white);
    Lcg rng(22);
    p.setPen(Qt::NoPen);
    // 320 bluish-grey specks over the whole card; only those in the 6-unit frame around `inner`
    // stay visible.
    for (int i = 0; i < 320; ++i) {
        const QPointF c(rng.Uniform(0, W), rng.Uniform(0, H));
        const int g = 60 + rng.Below(110);
        p.setBrush(QColor(g, g, g + 20));
        const qreal r = rng.Uniform(0.3, 0.6);
        p.drawEllipse(c, r, r);
    }
    const QRectF inner(6, 6, W - 12, H - 12);
    p.save();
    p.setClipRect(inner);
    // Stripes are 4 wide from x 6; i runs 0..17 (17 * 4 = 68 < 71), and the clip cuts them at the
    // right edge of `inner`.
    for (int i = 0; i * 4 < W; ++i)
        p.fillRect(QRectF(inner.left() + i * 4, inner.top(), 4, inner.height()),
                   i % 2 ? QColor(40, 80, 170) : QColor(80, 135, 215));
    // A function-local static, darkened on the first call and reused afterwards.
    static const QImage dark = Darken(EmojiImage(QStringLiteral("🌹")), 0.6);
    const qreal h = 52, w = h * dark.width() / dark.height();
    p.drawImage(QRectF(W / 2 - w / 2, H / 2 - h / 2, w, h), dark);
    const struct {
        qreal x, y, h, a;
    } hearts[] = {{14, 16, 7, -15}, {57, 14, 6, 12}, {13, 80, 6, 10}, {57, 79, 7, -12},
                  {16, 47, 5, 5},   {56, 48, 5, -5}, {36, 12, 5, 0},  {36, 85, 5, 0}};
    // Eight hearts around the rose, still inside the clip, so they cannot spill into the frame.
    for (const auto& heart : hearts)
        DrawEmoji(p, QStringLiteral("❤️"), QPointF(heart.x, heart.y), heart.h, heart.a);
    p.restore();
    // The frame line is drawn after restore(), so it is not clipped and shows along the edge of
    // `inner`.
    p.setPen(QPen(QColor(30, 40, 90), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner);
}

// --- red roses with green leaves on black -----------------------------------
void Rose2(QPainter& p)
{
    p.fillRect(kCard, Qt::black);
    const struct {
        qreal x, y, h, a;
    } roses[] = {
        {14, 16, 22, -30}, {57, 20, 20, 25}, {16, 78, 20, 20}, {56, 80, 22, -25}, {35.5, 48, 40, 0},
    };
    // Four leaves around (35.5, 48), drawn before the roses so the roses cover them. Each base
    // lies 8 units from the centre in direction `a` (measured clockwise from straight up), and
    // rotating by a - 90 turns the leaf's +x axis outward along that direction. For a = 60 the
    // base is at about (42.4, 44) and the leaf points up and to the right.
    for (qreal a : {-60.0, 60.0, 120.0, -120.0}) {
        const qreal r = a * kPi / 180;
        Leaf(p, QPointF(W / 2, 48) + QPointF(8 * std::sin(r), -8 * std::cos(r)), 15, a - 90);
    }
    for (const auto& r : roses)
        DrawEmoji(p, QStringLiteral("🌹"), QPointF(r.x, r.y), r.h, r.a);
}

// --- fish -------------------------------------------------------------------
void Bubbles(QPainter& p, Lcg& rng, int count)
{
    // Bubbles kept 3 units inside the edges, with radius 0.8..2.2: a white ring with a faint fill.
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.Uniform(3, W - 3), rng.Uniform(3, H - 3));
        const qreal r = rng.Uniform(0.8, 2.2);
        p.setPen(QPen(QColor(255, 255, 255, 170), 0.4));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(c, r, r);
    }
}

// Five slanted light shafts, each 6 wide at the top and 10 wide at the bottom, leaning 20 units
// left over the card's height and fading out toward the bottom.
void SunRays(QPainter& p, Lcg& rng)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const qreal x = rng.Uniform(0, W);
        QLinearGradient g(0, 0, 0, H);
        g.setColorAt(0, QColor(255, 255, 255, 60));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(g);
        p.drawPolygon(QPolygonF({QPointF(x, 0), QPointF(x + 6, 0), QPointF(x - 10, H), QPointF(x - 20, H)}));
    }
}

// A clownfish drawn along +x (head to the right), `length` long.
void Clownfish(QPainter& p, QPointF centre, qreal length, qreal degrees, bool mirror)
{
    p.save();
    p.translate(centre);
    p.rotate(degrees);
    // Scaling by length / 20 maps the body's local span of -10..10 onto `length`; mirroring flips
    // x so the head faces left. Pen widths scale too: at length 24, the 0.45 edge becomes 0.54
    // card units.
    p.scale(mirror ? -length / 20 : length / 20, length / 20);
    // Local units: the body spans x -10..10.
    const QColor orange(255, 120, 10), dark(20, 10, 0);
    const QPen edge(dark, 0.45);
    // Tail.
    QPainterPath tail(QPointF(-7.5, 0));
    tail.cubicTo(-10, -2, -12, -5, -13, -4.5);
    tail.cubicTo(-12, -1.5, -12, 1.5, -13, 4.5);
    tail.cubicTo(-12, 5, -10, 2, -7.5, 0);
    p.setPen(edge);
    p.setBrush(orange);
    p.drawPath(tail);
    // Dorsal and belly fins.
    QPainterPath dorsal(QPointF(-6, -3.5));
    dorsal.cubicTo(-4, -7.5, 2, -7.5, 4, -3.8);
    p.drawPath(dorsal);
    QPainterPath belly(QPointF(-4, 3.5));
    belly.cubicTo(-2, 6.5, 2, 6.5, 3, 3.8);
    p.drawPath(belly);
    // Body.
    QPainterPath body(QPointF(10, 0.5));
    body.cubicTo(10, -4, 4, -5.2, -1, -5);
    body.cubicTo(-5, -4.8, -8, -2, -8.5, 0);
    body.cubicTo(-8, 2, -5, 4.8, -1, 5);
    body.cubicTo(4, 5.2, 10, 4, 10, 0.5);
    QLinearGradient g(0, -5, 0, 5);
    g.setColorAt(0, QColor(255, 150, 40));
    g.setColorAt(0.5, orange);
    g.setColorAt(1, QColor(220, 80, 0));
    p.setBrush(g);
    p.drawPath(body);
    // White bands with black edges.
    p.save();
    p.setClipPath(body);
    p.setPen(QPen(dark, 0.7));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.2, -6, 3, 12));
    p.drawEllipse(QRectF(-2.6, -6, 3.6, 12));
    p.drawEllipse(QRectF(-8.2, -6, 2.4, 12));
    p.restore();
    // The body outline is stroked again after the bands, so their dark edges do not cover the
    // body's edge.
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // Side fin and eye.
    p.setBrush(orange);
    QPainterPath side(QPointF(2.5, 1.5));
    side.cubicTo(0.5, 2.5, -0.5, 4, 1, 4.5);
    side.cubicTo(2.5, 4.2, 3, 3, 2.5, 1.5);
    p.drawPath(side);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(7.5, -1.2), 1.3, 1.3);
    p.setBrush(dark);
    p.drawEllipse(QPointF(7.8, -1.2), 0.75, 0.75);
    p.restore();
}

void SeaGrass(QPainter& p, qreal x, qreal height, qreal sway, const QColor& colour)
{
    // A blade 3.2 wide at a base just below the bottom edge, tapering to a tip at `height` above
    // H. `sway` bends the control points in opposite directions so the blade curves, and the tip
    // lands at x + 0.3 sway.
    QPainterPath blade(QPointF(x - 1.6, H + 1));
    blade.cubicTo(x - 1.6 + sway, H - height * 0.4, x - sway, H - height * 0.7, x + sway * 0.3, H - height);
    blade.cubicTo(x + 1 - sway, H - height * 0.7, x + 1.6 + sway, H - height * 0.4, x + 1.6, H + 1);
    blade.closeSubpath();
    QLinearGradient g(0, H - height, 0, H);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(160), 0.3));
    p.setBrush(g);
    p.drawPath(blade);
}

void Fish1(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(20, 110, 200), QColor(0, 40, 110));
    Lcg rng(24);
    SunRays(p, rng);
    Bubbles(p, rng, 12);
    // Recoloured once, on the first call, and then reused.
    static const QImage orange = Rehue(EmojiImage(QStringLiteral("🐠")), 24, 1.0, 1.0);
    const qreal h = 36, w = h * orange.width() / orange.height();
    p.save();
    p.translate(W / 2, H / 2);
    p.rotate(-8);
    p.drawImage(QRectF(-w / 2, -h / 2, w, h), orange);
    p.restore();
}

void Fish2(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(30, 120, 210), QColor(10, 50, 130));
    Lcg rng(25);
    SunRays(p, rng);
    const QColor grass[] = {QColor(40, 150, 60), QColor(70, 170, 50), QColor(30, 120, 70)};
    // Nine tall blades behind the fish, every 8 units with jitter, cycling through the three
    // greens.
    for (int i = 0; i < 9; ++i)
        SeaGrass(p, 3 + i * 8 + rng.Uniform(-2, 2), rng.Uniform(35, 70), rng.Uniform(-6, 6), grass[i % 3]);
    Clownfish(p, QPointF(24, 22), 26, -10, false);
    Clownfish(p, QPointF(49, 46), 22, 8, true);
    Clownfish(p, QPointF(26, 70), 20, 4, false);
    // Four shorter blades painted after the fish lie in front of them, which gives depth; the
    // bubbles are drawn on top of everything.
    for (int i = 0; i < 4; ++i)
        SeaGrass(p, 8 + i * 18 + rng.Uniform(-3, 3), rng.Uniform(16, 30), rng.Uniform(-4, 4), grass[(i + 1) % 3]);
    Bubbles(p, rng, 8);
}

void Fish3(QPainter& p)
{
    VerticalGradient(p, kCard, QColor(60, 225, 240), QColor(0, 175, 215));
    Lcg rng(26);
    p.setPen(QPen(QColor(255, 255, 255, 70), 0.6));
    p.setBrush(Qt::NoBrush);
    // Eighteen faint S-shaped squiggles as water currents, 3..7 units in size.
    for (int i = 0; i < 18; ++i) {
        const qreal x = rng.Uniform(0, W), y = rng.Uniform(0, H), s = rng.Uniform(3, 7);
        QPainterPath c(QPointF(x, y));
        c.quadTo(x + s * 0.5, y - s * 0.4, x + s, y);
        c.quadTo(x + s * 1.3, y + s * 0.4, x + s * 1.6, y + s * 0.1);
        p.drawPath(c);
    }
    Bubbles(p, rng, 10);
    // Four fish of equal size in a zigzag, alternating between facing right and facing left.
    Clownfish(p, QPointF(22, 18), 24, -6, false);
    Clownfish(p, QPointF(50, 38), 24, 5, true);
    Clownfish(p, QPointF(23, 60), 24, 6, false);
    Clownfish(p, QPointF(49, 80), 24, -4, true);
}

// How one design is painted; the woven designs are no paintings.
struct Painting {
    // Null for the woven designs, which are not painted.
    void (*paint)(QPainter&);
    void (*overlay)(QPainter&);  // drawn at card size after scaling down
    int factor;                  // supersampling
};

// Maps each design to its painting. The woven Classic designs get a null paint with factor 1. The
// final return (null, factor 0) only serves values outside the listed cases, and EveryBackPainted
// turns a null paint into a build error.
constexpr Painting PaintingOf(CardBackDesign design)
{
    switch (design) {
    case CardBackDesign::Abstract1:
        return {Abstract1, nullptr, 4};
    case CardBackDesign::Abstract2:
        return {Abstract2, nullptr, 4};
    case CardBackDesign::Abstract3:
        return {Abstract3, nullptr, 4};
    case CardBackDesign::Abstract4:
        return {Abstract4, nullptr, 4};
    case CardBackDesign::Abstract5:
        return {Abstract5, nullptr, 4};
    case CardBackDesign::Pastry:
        return {Pastry, nullptr, 4};
    case CardBackDesign::Hares:
        return {Hares, nullptr, 4};
    case CardBackDesign::Castle:
        return {Castle, nullptr, 4};
    case CardBackDesign::Classic1:
    case CardBackDesign::Classic2:
        return {nullptr, nullptr, 1};  // woven (resources/art/Weave.h)
    case CardBackDesign::Astronaut:
        return {Astronaut, nullptr, 4};
    case CardBackDesign::Cat:
        return {Cat, nullptr, 4};
    case CardBackDesign::Frog:
        return {Frog, nullptr, 4};
    case CardBackDesign::Bear:
        return {Bear, nullptr, 4};
    case CardBackDesign::Ufo:
        return {Ufo, UfoCaption, 4};
    case CardBackDesign::Clouds:
        return {Clouds, nullptr, 4};
    case CardBackDesign::Hazel1:
        return {Hazel1, nullptr, 4};
    case CardBackDesign::Hazel2:
        return {Hazel2, nullptr, 4};
    case CardBackDesign::Beach1:
        return {Beach1, nullptr, 4};
    case CardBackDesign::Beach2:
        return {Beach2, nullptr, 4};
    case CardBackDesign::Desert:
        return {Desert, nullptr, 4};
    case CardBackDesign::Robot:
        return {Robot, nullptr, 4};
    case CardBackDesign::Rose1:
        return {Rose1, nullptr, 4};
    case CardBackDesign::Rose2:
        return {Rose2, nullptr, 4};
    case CardBackDesign::Fish1:
        return {Fish1, nullptr, 4};
    case CardBackDesign::Fish2:
        return {Fish2, nullptr, 4};
    case CardBackDesign::Fish3:
        return {Fish3, nullptr, 4};
    }
    return {nullptr, nullptr, 0};
}

// Every design the game's list names has a painting or is woven: one without
// is a build error, not a blank card.
constexpr bool EveryBackPainted()
{
    // Runs at compile time through the static_assert below: each listed design needs either a
    // paint function or IsWoven to be true. A design that PaintingOf treats as woven but IsWoven
    // does not would also fail.
    for (const zyurven::CardBack& back : zyurven::kCardBacks) {
        if (!PaintingOf(back.design).paint && !zyurven::art::IsWoven(back.design))
            return false;
    }
    return true;
}

// The painter's commands of `paint`, in card units.
QPicture Record(void (*paint)(QPainter&), QPainter::RenderHints hints)
{
    // With a null `paint` (no overlay, or a woven design), the picture is returned with no
    // commands.
    QPicture picture;
    if (paint) {
        // The painter is scoped to this block, so it ends (and the recording is completed) before
        // the picture is returned.
        QPainter p(&picture);
        p.setRenderHints(hints);
        paint(p);
    }
    return picture;
}
static_assert(EveryBackPainted());

}  // namespace

// `back` indexes the game's list. Woven designs are set at card size directly; the others are
// painted on the canvas enlarged by `factor` and scaled down. Any overlay is then drawn at card
// size, and FinishCard adds the black outline and corners last, so it lies over the overlay too.
QImage CardBack(int back)
{
    const CardBackDesign design = zyurven::kCardBacks[back].design;
    const Painting painting = PaintingOf(design);
    QImage card = zyurven::art::IsWoven(design) ? zyurven::art::WovenBack(design, QSize(kCardW, kCardH))
                                                : Supersample(kCardW, kCardH, painting.paint, painting.factor);
    if (painting.overlay) {
        QPainter p(&card);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painting.overlay(p);
    }
    FinishCard(card, Qt::black);
    return card;
}

// Bundles the paint recording, the overlay recording and the supersampling factor. For a woven
// design both recordings are empty pictures, because Record receives null pointers, and the factor
// is 1.
zyurven::art::CardRecording RecordCardBack(int back)
{
    const Painting painting = PaintingOf(zyurven::kCardBacks[back].design);
    using zyurven::art::CardRecordings;
    // The painting is drawn with the hints the supersampled canvas sets, the
    // overlay with those of the card-sized one.
    return {CardRecordings::Pack(Record(
                painting.paint, QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing)),
            CardRecordings::Pack(Record(painting.overlay, QPainter::Antialiasing | QPainter::TextAntialiasing)),
            painting.factor};
}

}  // namespace artgen
