#pragma once
// A small SVG chart: linear axes with round ticks, bands, lines, bars, range marks and a legend. Enough
// for the balance report, which must open anywhere without scripts or outside files.

#include <functional>
#include <string>
#include <vector>

namespace crusher {

class SvgPlot {
  public:
    SvgPlot(double xMin, double xMax, double yMin, double yMax);

    void XLabel(std::string label, std::function<std::string(double)> format = {});
    void YLabel(std::string label, std::function<std::string(double)> format = {});
    // Ticks every `step` on the y axis instead of a round step of their own.
    void YStep(double step) { yStep_ = step; }

    // A filled area between two curves over the same xs.
    void Band(const std::vector<double>& xs, const std::vector<double>& low, const std::vector<double>& high,
              const std::string& colour);
    void Line(const std::vector<double>& xs, const std::vector<double>& ys, const std::string& colour,
              bool dashed = false, bool steps = false);
    // A bar from (x0, 0) to (x1, y).
    void Bar(double x0, double x1, double y, const std::string& colour, bool outline = false);
    // A horizontal range x0..x1 at y with a dot at xMid.
    void Range(double y, double x0, double x1, double xMid, const std::string& colour, bool hollow = false);
    // A dashed vertical line with a label near the top; labels of several marks go in rows.
    void VerticalMark(double x, const std::string& label, const std::string& colour, int row = 0);
    void Legend(std::string label, const std::string& colour, bool dashed = false);

    // One <svg> element with a title for screen readers.
    std::string Render(const std::string& title) const;

  private:
    double X(double x) const;
    double Y(double y) const;

    double xMin_, xMax_, yMin_, yMax_;
    double yStep_ = 0.0;
    std::string xLabel_, yLabel_;
    std::function<std::string(double)> xFormat_, yFormat_;
    std::string body_;
    std::vector<std::string> legend_;
    std::vector<std::string> legendLabels_;
};

// Escapes &, <, > and quotes for HTML text and attributes.
std::string EscapeHtml(const std::string& text);

// Round step for about `count` ticks over a span.
double TickStep(double span, int count);

}  // namespace crusher
