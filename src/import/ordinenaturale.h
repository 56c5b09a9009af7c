#pragma once

#include <QString>
#include <QStringList>

// The order a person reads numbered names in: "p2" before "p10", "Pagina 9"
// before "pagina 10". Runs of digits compare by their value, the rest
// without regard to case; names equal that way keep a fixed order (fewer
// leading zeros first, then the plain character order), so the result never
// depends on the order the names came in.
bool precedeNaturale(const QString &a, const QString &b);

// The names sorted by that order.
void ordinaNaturale(QStringList &nomi);
