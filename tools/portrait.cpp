// A portrait built from shaded ellipsoids: torso, neck, head, ears, hair and facial features.
#include "portrait.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools {

namespace {

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour scale(Colour c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Deterministic value noise, for foliage and hair texture.
double hash(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xffff) / 65535.0;
}
double noise(double x, double y) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = hash(xi, yi) + (hash(xi + 1, yi) - hash(xi, yi)) * sx;
    const double bottom = hash(xi, yi + 1) + (hash(xi + 1, yi + 1) - hash(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}
double fractal(double x, double y) {
    return 0.5 * noise(x, y) + 0.3 * noise(2.1 * x, 2.1 * y) + 0.2 * noise(4.3 * x, 4.3 * y);
}

// The light comes from the viewer's left, a little above and in front.
constexpr std::array<double, 3> light{-0.62, -0.45, 0.64};

// Diffuse light on an ellipsoid at (cx, cy) with radii (rx, ry); returns < 0 outside it.
double ellipsoidLight(double x, double y, double cx, double cy, double rx, double ry) {
    const double nx = (x - cx) / rx, ny = (y - cy) / ry;
    const double d = nx * nx + ny * ny;
    if (d > 1)
        return -1;
    const double nz = std::sqrt(1 - d);
    return std::max(0.0, nx * light[0] + ny * light[1] + nz * light[2]);
}

bool insideEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double nx = (x - cx) / rx, ny = (y - cy) / ry;
    return nx * nx + ny * ny <= 1;
}

struct Palette {
    Colour skin, hair, shirt, eye, lips;
};

Colour background(double x, double y, PortraitStyle style) {
    if (style == PortraitStyle::GreyOnDark) {
        const double glow = 1 - std::min(1.0, std::hypot(x + 0.35, y + 0.2) / 1.6);
        return mix({0.06, 0.06, 0.07}, {0.24, 0.24, 0.25}, glow);
    }
    // Sky above, a band of trees, a lawn below; soft as if out of focus.
    const Colour sky = mix({0.55, 0.72, 0.92}, {0.82, 0.9, 0.98}, clamp01((y + 1) / 0.9));
    const double treeLine = -0.35 + 0.18 * fractal(x * 2.5, 0.3);
    const double leaves = fractal(x * 5 + 7, y * 5 + 3);
    const Colour tree = mix({0.13, 0.3, 0.1}, {0.42, 0.6, 0.22}, leaves);
    const Colour lawn = mix({0.35, 0.58, 0.2}, {0.25, 0.45, 0.14}, clamp01((y - 0.3) / 0.7));
    Colour c = mix(sky, tree, smoothstep(treeLine - 0.04, treeLine + 0.04, y));
    c = mix(c, lawn, smoothstep(0.28, 0.36, y));
    return c;
}

// Colour of the scene at (x, y): x from -1 (left) to 1, y from -1 (top) to 1.
Colour shade(double x, double y, PortraitStyle style, const Palette& p) {
    Colour c = background(x, y, style);
    const double ambient = 0.28;

    // Shoulders and chest: a wide, flattened ellipsoid rising from the bottom edge.
    if (const double l = ellipsoidLight(x, y, 0, 1.12, 0.98, 0.6); l >= 0)
        c = scale(p.shirt, ambient + 0.85 * l);
    // Collar opening.
    if (insideEllipse(x, y, 0, 0.54, 0.2, 0.16) && y > 0.5)
        c = scale(p.skin, 0.55);

    // Neck: a cylinder, in the head's shadow at the top.
    if (std::abs(x) < 0.17 && y > 0.18 && y < 0.6) {
        const double nx = x / 0.17;
        const double l = std::max(0.0, nx * light[0] + std::sqrt(1 - nx * nx) * light[2]);
        const double shadow = smoothstep(0.2, 0.42, y);
        c = scale(p.skin, (ambient + 0.6 * l) * (0.55 + 0.45 * shadow));
    }

    // Ears, then the head over them.
    for (double side : {-1.0, 1.0})
        if (const double l = ellipsoidLight(x, y, side * 0.35, -0.06, 0.07, 0.13); l >= 0)
            c = scale(p.skin, ambient + 0.7 * l);
    const double headX = 0, headY = -0.14, headRx = 0.35, headRy = 0.46;
    const double head = ellipsoidLight(x, y, headX, headY, headRx, headRy);
    if (head >= 0) {
        const double nx = (x - headX) / headRx, ny = (y - headY) / headRy;
        c = scale(p.skin, ambient + 0.8 * head);

        // Hair: a cap over the top and down the sides, with a parting on the left.
        const double hairline = -0.34 + 0.12 * nx * nx - 0.06 * nx;
        if (ny < hairline || (std::abs(nx) > 0.86 && ny < 0.05)) {
            const double strands = 0.75 + 0.25 * noise(x * 40, y * 6);
            c = scale(p.hair, (ambient + 0.9 * head) * strands);
        }
        // Eye sockets darken, then brows, eyes, a nose shadow and the mouth.
        for (double side : {-1.0, 1.0}) {
            const double ex = side * 0.13, ey = -0.1;
            if (insideEllipse(x, y, ex, ey, 0.095, 0.055))
                c = scale(c, 0.8);
            if (insideEllipse(x, y, ex, ey - 0.075, 0.09, 0.022))
                c = scale(p.hair, 0.6);
            if (insideEllipse(x, y, ex, ey, 0.06, 0.026)) {
                c = {0.9, 0.9, 0.88};
                if (insideEllipse(x, y, ex + 0.005, ey, 0.024, 0.024))
                    c = p.eye;
                if (insideEllipse(x, y, ex - 0.008, ey - 0.01, 0.007, 0.007))
                    c = {1, 1, 1};
            }
        }
        // The nose: lit on the left, its right flank and underside in shadow.
        if (y > -0.08 && y < 0.07 && x > 0.0 && x < 0.05 - 0.25 * (0.07 - y) * 0.3)
            c = scale(c, 0.78);
        if (insideEllipse(x, y, 0.0, 0.075, 0.065, 0.022))
            c = scale(c, 0.7);
        if (insideEllipse(x, y, -0.02, 0.04, 0.025, 0.02))
            c = mix(c, {1, 1, 1}, 0.15);
        if (insideEllipse(x, y, 0.0, 0.19, 0.105, 0.03))
            c = scale(p.lips, ambient + 0.7 * head);
        // A soft shadow under the chin falls on the jaw.
        if (ny > 0.82)
            c = scale(c, 0.85);
    }
    return c;
}

} // namespace

QImage renderPortrait(int width, int height, PortraitStyle style, double zoom) {
    const Palette palette = style == PortraitStyle::GreyOnDark ? Palette{{0.82, 0.82, 0.82},
                                                                         {0.2, 0.2, 0.2},
                                                                         {0.42, 0.42, 0.44},
                                                                         {0.1, 0.1, 0.1},
                                                                         {0.55, 0.55, 0.55}}
                                                               : Palette{{0.93, 0.72, 0.58},
                                                                         {0.3, 0.18, 0.09},
                                                                         {0.16, 0.28, 0.55},
                                                                         {0.25, 0.4, 0.5},
                                                                         {0.72, 0.38, 0.36}};
    constexpr int samples = 4;
    QImage image(width, height, QImage::Format_RGB32);
    // The portrait is framed by its height; wider images show more background at the sides.
    const double unit = height / 2.0 * zoom;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const double x = (column + (sx + 0.5) / samples - width / 2.0) / unit;
                    const double y =
                        (row + (sy + 0.5) / samples - height / 2.0) / unit + 0.08 * (zoom - 1);
                    const Colour c = shade(x, y, style, palette);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            Colour c = scale(sum, 1.0 / (samples * samples));
            if (style == PortraitStyle::GreyOnDark) {
                const double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
                c = {grey, grey, grey};
            }
            auto channel = [](double v) { return int(std::lround(clamp01(v) * 255)); };
            image.setPixel(column, row, qRgb(channel(c.r), channel(c.g), channel(c.b)));
        }
    }
    return image;
}

} // namespace tools
