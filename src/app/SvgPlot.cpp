/*
 * Builds a chart as SVG text. Each drawing call maps its data to picture units through X and Y and
 * appends markup to a shared body, so later calls paint over earlier ones. Legend entries are kept
 * apart, because their places depend on the widths of those before them. Render then puts the grid
 * beneath the body, and the frame, axis labels and legend on top. It changes nothing, so axis
 * labels and the tick step may be set at any time before it, and it may be called again.
 */
#include "app/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crusher {

namespace {
constexpr double kWidth = 760, kHeight = 320;
// The margins leave a plot area of 670 x 256 units: 760 - 70 - 20 across and 320 - 16 - 48 down.
constexpr double kLeft = 70, kRight = 20, kTop = 16, kBottom = 48;

std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string DefaultFormat(double value) {
    char text[32];
    // Near-whole values are printed in full, since %g keeps six significant digits and would turn
    // 2000000 into 2e+06.
    if (std::fabs(value - std::round(value)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

std::string Dash(bool dashed) {
    return dashed ? " stroke-dasharray=\"6 4\"" : "";
}
}  // namespace

// Works byte by byte, so UTF-8 text passes through intact. Single quotes are not replaced, so an
// attribute holding the result must be in double quotes.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

double TickStep(double span, int count) {
    // Written as a negation so that NaN is caught along with zero and negative spans.
    if (!(span > 0.0)) return 1.0;
    // The raw step is rounded up to 1, 2, 2.5, 5 or 10 times a power of ten. A span of 18 with a
    // count of 8 gives 2.25, magnitude 1, and so a step of 2.5. Rounding up means the ticks may be
    // fewer than asked for.
    const double raw = span / std::max(count, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= factor * magnitude) return factor * magnitude;
    }
    return 10.0 * magnitude;
}

// An empty or reversed range is widened to one unit above its minimum, so X and Y never divide by
// zero: 5 to 5 becomes 5 to 6.
SvgPlot::SvgPlot(double xMin, double xMax, double yMin, double yMax)
    : xMin_(xMin), xMax_(xMax > xMin ? xMax : xMin + 1), yMin_(yMin), yMax_(yMax > yMin ? yMax : yMin + 1) {}

// With no format given, Render falls back to DefaultFormat for the tick texts.
void SvgPlot::XLabel(std::string label, std::function<std::string(double)> format) {
    xLabel_ = std::move(label);
    xFormat_ = std::move(format);
}
void SvgPlot::YLabel(std::string label, std::function<std::string(double)> format) {
    yLabel_ = std::move(label);
    yFormat_ = std::move(format);
}

// Nothing is clamped: a value outside the axis range lands outside the frame. On an axis from 0 to
// 10, the value 5 lands at 70 + 0.5 * 670 = 405.
double SvgPlot::X(double x) const {
    return kLeft + (x - xMin_) / (xMax_ - xMin_) * (kWidth - kLeft - kRight);
}
// SVG's y grows downwards, so the scale is turned over: yMin_ lands at 272 and yMax_ at 16.
double SvgPlot::Y(double y) const {
    return kHeight - kBottom - (y - yMin_) / (yMax_ - yMin_) * (kHeight - kTop - kBottom);
}

void SvgPlot::Band(const std::vector<double>& xs, const std::vector<double>& low,
                   const std::vector<double>& high, const std::string& colour) {
    // Lists of unequal length are cut to the shortest, so no index runs past an end.
    const std::size_t n = std::min({xs.size(), low.size(), high.size()});
    if (n == 0) return;
    std::string points;
    for (std::size_t i = 0; i < n; ++i) points += Num(X(xs[i])) + "," + Num(Y(high[i])) + " ";
    // The outline goes out along the upper curve and back along the lower one; running both
    // forwards would make the polygon cross itself. The test comes before the decrement because an
    // unsigned index cannot go below zero.
    for (std::size_t i = n; i-- > 0;) points += Num(X(xs[i])) + "," + Num(Y(low[i])) + " ";
    body_ += "<polygon points=\"" + points + "\" fill=\"" + colour +
             "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
}

void SvgPlot::Line(const std::vector<double>& xs, const std::vector<double>& ys, const std::string& colour,
                   bool dashed, bool steps) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return;
    std::string points;
    for (std::size_t i = 0; i < n; ++i) {
        // A step holds the old value up to the new x, then jumps: (0,1), (1,3) is drawn as (0,1),
        // (1,1), (1,3).
        if (steps && i > 0) points += Num(X(xs[i])) + "," + Num(Y(ys[i - 1])) + " ";
        points += Num(X(xs[i])) + "," + Num(Y(ys[i])) + " ";
    }
    body_ += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"2\"" + Dash(dashed) + "/>\n";
}

void SvgPlot::Bar(double x0, double x1, double y, const std::string& colour, bool outline) {
    // Each side gives up one unit, which leaves a gap of two between neighbouring bars. The foot
    // stands at yMin_, so it marks zero only when the axis starts there.
    const double left = X(x0) + 1, right = X(x1) - 1, top = Y(y), bottom = Y(yMin_);
    // The lower limits keep a very narrow bar visible and stop a value below yMin_ from giving a
    // negative height, which SVG does not allow.
    body_ += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" +
             Num(std::max(right - left, 1.0)) + "\" height=\"" + Num(std::max(bottom - top, 0.0)) + "\" " +
             (outline ? "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"2\""
                      : "fill=\"" + colour + "\" fill-opacity=\"0.7\"") +
             "/>\n";
}

void SvgPlot::Range(double y, double x0, double x1, double xMid, const std::string& colour, bool hollow) {
    body_ += "<line x1=\"" + Num(X(x0)) + "\" y1=\"" + Num(Y(y)) + "\" x2=\"" + Num(X(x1)) + "\" y2=\"" +
             Num(Y(y)) + "\" stroke=\"" + colour + "\" stroke-width=\"3\" stroke-opacity=\"0.5\"/>\n";
    // Drawn after the line, so the white filling of a hollow dot hides the line behind it.
    body_ +=
        "<circle cx=\"" + Num(X(xMid)) + "\" cy=\"" + Num(Y(y)) + "\" r=\"4\" " +
        (hollow ? "fill=\"white\" stroke=\"" + colour + "\" stroke-width=\"2\"" : "fill=\"" + colour + "\"") +
        "/>\n";
}

void SvgPlot::VerticalMark(double x, const std::string& label, const std::string& colour, int row) {
    body_ += "<line x1=\"" + Num(X(x)) + "\" y1=\"" + Num(Y(yMax_)) + "\" x2=\"" + Num(X(x)) + "\" y2=\"" +
             Num(Y(yMin_)) + "\" stroke=\"" + colour + "\" stroke-width=\"1\"" + Dash(true) + "/>\n";
    // Row 0 has its baseline at 56 and row 1 at 70, below the first two legend rows at 34 and 50.
    body_ += "<text x=\"" + Num(X(x) + 4) + "\" y=\"" + Num(Y(yMax_) + 40 + 14 * row) +
             "\" font-size=\"11\" fill=\"" + colour + "\">" + EscapeHtml(label) + "</text>\n";
}

void SvgPlot::Legend(std::string label, const std::string& colour, bool dashed) {
    // The plain label is kept beside the markup because Render estimates width from its length;
    // escaped, a single & would count as five characters. The two lists share an index and must
    // grow together.
    legendLabels_.push_back(label);
    legend_.push_back("<line x1=\"0\" y1=\"-4\" x2=\"22\" y2=\"-4\" stroke=\"" + colour +
                      "\" stroke-width=\"3\"" + Dash(dashed) + "/><text x=\"28\" y=\"0\" font-size=\"12\">" +
                      EscapeHtml(label) + "</text>");
}

std::string SvgPlot::Render(const std::string& title) const {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(kWidth) + " " +
                      Num(kHeight) + "\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
                      "\" role=\"img\" font-family=\"sans-serif\">\n<title>" + EscapeHtml(title) +
                      "</title>\n";
    const auto xFormat = xFormat_ ? xFormat_ : DefaultFormat;
    const auto yFormat = yFormat_ ? yFormat_ : DefaultFormat;
    // Grid and ticks.
    const double xStep = TickStep(xMax_ - xMin_, 8),
                 yStep = yStep_ > 0.0 ? yStep_ : TickStep(yMax_ - yMin_, 5);
    // Starts at the first multiple of the step inside the range: a minimum of 3 with a step of 5
    // gives 5. The small allowance keeps the last tick when repeated addition overshoots the
    // maximum slightly.
    for (double x = std::ceil(xMin_ / xStep) * xStep; x <= xMax_ + 1e-9; x += xStep) {
        svg += "<line x1=\"" + Num(X(x)) + "\" y1=\"" + Num(Y(yMin_)) + "\" x2=\"" + Num(X(x)) + "\" y2=\"" +
               Num(Y(yMax_)) + "\" stroke=\"#e4e4e4\"/>\n<text x=\"" + Num(X(x)) + "\" y=\"" +
               Num(Y(yMin_) + 16) + "\" font-size=\"11\" text-anchor=\"middle\">" + EscapeHtml(xFormat(x)) +
               "</text>\n";
    }
    for (double y = std::ceil(yMin_ / yStep) * yStep; y <= yMax_ + 1e-9; y += yStep) {
        svg += "<line x1=\"" + Num(X(xMin_)) + "\" y1=\"" + Num(Y(y)) + "\" x2=\"" + Num(X(xMax_)) +
               "\" y2=\"" + Num(Y(y)) + "\" stroke=\"#e4e4e4\"/>\n<text x=\"" + Num(X(xMin_) - 6) +
               "\" y=\"" + Num(Y(y) + 4) + "\" font-size=\"11\" text-anchor=\"end\">" +
               EscapeHtml(yFormat(y)) + "</text>\n";
    }
    // Placed here, the data covers the grid lines but stays under the frame and the legend.
    svg += body_;
    svg += "<rect x=\"" + Num(kLeft) + "\" y=\"" + Num(kTop) + "\" width=\"" + Num(kWidth - kLeft - kRight) +
           "\" height=\"" + Num(kHeight - kTop - kBottom) + "\" fill=\"none\" stroke=\"#888\"/>\n";
    svg += "<text x=\"" + Num((kLeft + kWidth - kRight) / 2) + "\" y=\"" + Num(kHeight - 8) +
           "\" font-size=\"12\" text-anchor=\"middle\">" + EscapeHtml(xLabel_) + "</text>\n";
    svg += "<text transform=\"translate(14 " + Num((kTop + kHeight - kBottom) / 2) +
           ") rotate(-90)\" font-size=\"12\" text-anchor=\"middle\">" + EscapeHtml(yLabel_) + "</text>\n";
    // Entries side by side, wrapped to another row where the plot ends; 6.5 units a character is close
    // enough for a 12-unit sans-serif.
    double legendX = kLeft + 10, legendY = kTop + 18;
    for (std::size_t i = 0; i < legend_.size(); ++i) {
        // The 40 covers the line sample and gap before the text (28) and 12 units of space before
        // the next entry.
        const double width = 40 + 6.5 * static_cast<double>(legendLabels_[i].size());
        // A row's first entry never wraps, so a label too wide for the plot does not leave an
        // empty row above it. Labels of 20 characters take 170 units each: three fit from 80, and
        // the fourth would end at 760, past 740, so it starts a new row.
        if (legendX > kLeft + 10 && legendX + width > kWidth - kRight) {
            legendX = kLeft + 10;
            legendY += 16;
        }
        svg +=
            "<g transform=\"translate(" + Num(legendX) + " " + Num(legendY) + ")\">" + legend_[i] + "</g>\n";
        legendX += width;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace crusher
