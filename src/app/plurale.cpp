/*
 * Writes a count followed by the word form that agrees with it.
 */
#include "app/plurale.h"

QString conteggio(int n, const QString &singolare, const QString &plurale)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singolare : plurale);
}
