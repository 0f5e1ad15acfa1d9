// Prints where a screenshot is inked in one colour, as "LEFT TOP WIDTH HEIGHT"
// in pixels, or fails when it is not inked in that colour at all.
//
//   ink_extent IMAGE RRGGBB
//
// Text is drawn with smoothed edges, so its pixels are blends of the ink and
// the background behind it (taken as the image's most common colour). A pixel
// counts as ink when it lies on the way from the background to the ink, at
// least half way along; a blend with any other colour lies off that way.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <cmath>
#include <iostream>
#include <span>
#include <unordered_map>

namespace {

// How far, in colour levels, a pixel may stray from the way between the
// background and the ink and still count as a blend of the two.
constexpr double kStray = 40.0;

QRgb MostCommonColour(const QImage& image) {
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb common = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            common = colour;
            most = count;
        }
    }
    return common;
}

using Channels = std::array<double, 3>;

// The step from one colour to another, channel by channel.
Channels Step(QRgb from, QRgb to) {
    return {static_cast<double>(qRed(to) - qRed(from)),
            static_cast<double>(qGreen(to) - qGreen(from)),
            static_cast<double>(qBlue(to) - qBlue(from))};
}

double Dot(const Channels& a, const Channels& b) {
    return (a[0] * b[0]) + (a[1] * b[1]) + (a[2] * b[2]);
}

bool IsInk(QRgb pixel, QRgb background, QRgb ink) {
    const Channels way = Step(background, ink);
    const Channels offset = Step(background, pixel);
    const double share = Dot(offset, way) / Dot(way, way);
    Channels stray{};
    for (std::size_t channel = 0; channel < stray.size(); ++channel) {
        stray.at(channel) = offset.at(channel) - (share * way.at(channel));
    }
    return share >= 0.5 && std::sqrt(Dot(stray, stray)) <= kStray;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 3) {
        std::cerr << "usage: ink_extent IMAGE RRGGBB\n";
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(args[1])).convertToFormat(QImage::Format_RGB32);
    const QColor ink(QStringLiteral("#") + QString::fromLatin1(args[2]));
    if (image.isNull() || !ink.isValid()) {
        std::cerr << "cannot read " << args[1] << " or the colour " << args[2] << "\n";
        return 2;
    }
    const QRgb background = MostCommonColour(image);
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y), background, ink.rgb())) {
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    if (inked.isNull()) {
        std::cerr << args[1] << " holds no ink of #" << args[2] << "\n";
        return 1;
    }
    std::cout << inked.x() << ' ' << inked.y() << ' ' << inked.width() << ' ' << inked.height()
              << '\n';
    return 0;
}
