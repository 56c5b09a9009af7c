#include "support/pagine_supporto.h"

#include <QFont>
#include <QPainter>

namespace {

// A white sheet at 300 dpi with room for `righe` lines of text.
QImage foglioBianco(int larghezza, qsizetype righe)
{
    // 160 plus 60 per line: 3 lines give 340 pixels.
    QImage pagina(larghezza, 160 + 60 * int(righe), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    // 11811 dots per metre is 300 dots per inch.
    pagina.setDotsPerMeterX(11811);
    pagina.setDotsPerMeterY(11811);
    return pagina;
}

// The type every printed test page is set in.
void penna(QPainter &p)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(42);
    p.setFont(f);
    p.setPen(Qt::black);
}

} // namespace

QImage paginaStampata(const QStringList &righe)
{
    QImage pagina = foglioBianco(1600, righe.size());
    QPainter p(&pagina);
    penna(p);
    for (int k = 0; k < righe.size(); ++k)
        p.drawText(120, 120 + 60 * k, righe.at(k));
    return pagina;
}

QImage paginaInColonne(const QList<QStringList> &colonne)
{
    qsizetype piuLunga = 0;
    for (const QStringList &c : colonne)
        piuLunga = qMax(piuLunga, c.size());
    constexpr int kLarghezza = 1000;
    constexpr int kSpazio = 160;
    // 240 plus 1160 per column, so 2 columns give 2560. Column c starts at x = 120 + 1160·c, and
    // the height follows the longest column.
    QImage pagina = foglioBianco(240 + int(colonne.size()) * (kLarghezza + kSpazio), piuLunga);
    QPainter p(&pagina);
    penna(p);
    for (int c = 0; c < colonne.size(); ++c)
        for (int k = 0; k < colonne.at(c).size(); ++k)
            p.drawText(120 + c * (kLarghezza + kSpazio), 120 + 60 * k, colonne.at(c).at(k));
    return pagina;
}
