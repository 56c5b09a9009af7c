#pragma once

#include <QImage>
#include <QStringList>

// A page as a scanner at 300 dpi would give it: black serif lines on white,
// with margins, about 11 points high.
QImage paginaStampata(const QStringList &righe);

// The same, in columns side by side with a wide gutter, each from the top.
QImage paginaInColonne(const QList<QStringList> &colonne);
