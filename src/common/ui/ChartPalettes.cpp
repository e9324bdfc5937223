#include "common/ui/ChartPalettes.h"

#include <array>

namespace vantelo {

namespace {

// Each palette is a list of colours that tell series apart on a light plot.
const std::array<std::initializer_list<QRgb>, 20> kPalettes = {{
    {0xFF0000, 0x00A000, 0xFFCC00, 0x0000FF, 0xFF8000, 0x800080, 0x00C0C0, 0x804000}, // Teechart
    {0x4472C4, 0xED7D31, 0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x264478, 0x9E480E}, // Excel
    {0x8C2D19, 0xC9A227, 0x4B5320, 0x6B3E75, 0x2F4F6F, 0xA0522D, 0x556B2F, 0x8B6914}, // Victorian
    {0xF4A6A6, 0xA6D4F4, 0xB8E0A6, 0xF4DCA6, 0xD2B4F0, 0xA6F0E4, 0xF0C2D8, 0xC8C8A6}, // Pastels
    {0xD7263D, 0x1B998B, 0x2E294E, 0xF46036, 0xC5D86D, 0x3066BE, 0x8E44AD, 0x16A085}, // Solid
    {0x000080, 0x800000, 0x008000, 0x808000, 0x800080, 0x008080, 0x404040, 0xC04000}, // Classic
    {0x3366CC, 0xDC3912, 0xFF9900, 0x109618, 0x990099, 0x0099C6, 0xDD4477, 0x66AA00}, // Web
    {0x1F77B4, 0xFF7F0E, 0x2CA02C, 0xD62728, 0x9467BD, 0x8C564B, 0xE377C2, 0x17BECF}, // Modern
    {0xE6194B, 0xF58231, 0xFFE119, 0x3CB44B, 0x42D4F4, 0x4363D8, 0x911EB4, 0xF032E6}, // Rainbow
    {0x3A6EA5, 0x6AA84F, 0xE69138, 0xCC0000, 0x674EA7, 0x45818E, 0xBF9000, 0x3D85C6}, // Win. XP
    {0x007AFF, 0x34C759, 0xFF9500, 0xFF3B30, 0xAF52DE, 0x5AC8FA, 0xFFCC00, 0xA2845E}, // Mac OS
    {0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646, 0x2C4D75, 0x772C2A}, // Win. Vista
    {0x202020, 0x505050, 0x808080, 0xA8A8A8, 0x383838, 0x686868, 0x989898, 0xC0C0C0}, // Gray Scale
    {0xCC0F16, 0x1B6AC9, 0x3C9C3C, 0xE07C00, 0x7A3E9D, 0x00858A, 0xA0522D, 0x555555}, // Opera
    {0xB2182B, 0xD6604D, 0xF4A582, 0xE08214, 0xB35806, 0x8C510A, 0xDFC27D, 0x762A83}, // Warm
    {0x2166AC, 0x4393C3, 0x92C5DE, 0x1B7837, 0x5AAE61, 0x35978F, 0x01665E, 0x542788}, // Cool
    {0x111111, 0xE4572E, 0x29335C, 0xF3A712, 0x669BBC, 0x8D0801, 0x4F772D, 0x6C757D}, // BlackIsBack
    {0x00ABA9, 0x8CBF26, 0xA200FF, 0xFF0097, 0xA05000, 0xE671B8, 0xF09609, 0x1BA1E2}, // Metro
    {0x5856D6, 0xFF2D55, 0x4CD964, 0xFF9500, 0x34AADC, 0xFFCC00, 0x8E8E93, 0x007AFF}, // IOS
    {0x33B5E5, 0xAA66CC, 0x99CC00, 0xFFBB33, 0xFF4444, 0x0099CC, 0x9933CC, 0x669900}, // Android
}};

} // namespace

const QStringList &chartPaletteNames()
{
    static const QStringList names {QStringLiteral("Teechart"), QStringLiteral("Excel"), QStringLiteral("Victorian"),
        QStringLiteral("Patels"), QStringLiteral("Solid"), QStringLiteral("Classic"), QStringLiteral("Web"),
        QStringLiteral("Modern"), QStringLiteral("Rainbow"), QStringLiteral("Win. XP"), QStringLiteral("Mac OS"),
        QStringLiteral("Win. Vista"), QStringLiteral("Gray Scale"), QStringLiteral("Opera"), QStringLiteral("Warm"),
        QStringLiteral("Cool"), QStringLiteral("BlackIsBack"), QStringLiteral("Metro"), QStringLiteral("IOS"),
        QStringLiteral("Android")};
    return names;
}

int chartPaletteInForce(int index, const QString &name)
{
    if (index >= 0 && index < int(kPalettes.size()))
        return index;
    return int(std::max<qsizetype>(0, chartPaletteNames().indexOf(name)));
}

QList<QColor> chartPalette(int index, const QString &name)
{
    QList<QColor> colours;
    for (QRgb rgb : kPalettes[size_t(chartPaletteInForce(index, name))])
        colours << QColor(rgb);
    return colours;
}

} // namespace vantelo
