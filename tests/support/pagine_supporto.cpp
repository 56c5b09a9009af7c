#include "support/pagine_supporto.h"

#include <QFont>
#include <QPainter>

QImage paginaStampata(const QStringList &righe)
{
    QImage pagina(1600, 160 + 60 * int(righe.size()), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    pagina.setDotsPerMeterX(11811);
    pagina.setDotsPerMeterY(11811);
    QPainter p(&pagina);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(42);
    p.setFont(f);
    p.setPen(Qt::black);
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
    QImage pagina(240 + int(colonne.size()) * (kLarghezza + kSpazio), 160 + 60 * int(piuLunga), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    pagina.setDotsPerMeterX(11811);
    pagina.setDotsPerMeterY(11811);
    QPainter p(&pagina);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(42);
    p.setFont(f);
    p.setPen(Qt::black);
    for (int c = 0; c < colonne.size(); ++c)
        for (int k = 0; k < colonne.at(c).size(); ++k)
            p.drawText(120 + c * (kLarghezza + kSpazio), 120 + 60 * k, colonne.at(c).at(k));
    return pagina;
}
