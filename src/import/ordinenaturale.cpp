#include "import/ordinenaturale.h"

#include <algorithm>

namespace {

// -1, 0 or 1 as a's run of digits starting at i is less, equal or greater
// than b's starting at j, by value; both indices are moved past the runs.
// Any number of digits: no integer type is needed.
int confrontaNumeri(const QString &a, qsizetype &i, const QString &b, qsizetype &j)
{
    const auto salta = [](const QString &s, qsizetype &k) {
        while (k < s.size() && s[k] == QLatin1Char('0') && k + 1 < s.size() && s[k + 1].isDigit())
            ++k;
        const qsizetype inizio = k;
        while (k < s.size() && s[k].isDigit())
            ++k;
        return std::pair(inizio, k - inizio);
    };
    const auto [ia, la] = salta(a, i);
    const auto [ib, lb] = salta(b, j);
    if (la != lb)
        return la < lb ? -1 : 1;
    for (qsizetype k = 0; k < la; ++k) {
        const int da = a[ia + k].digitValue();
        const int db = b[ib + k].digitValue();
        if (da != db)
            return da < db ? -1 : 1;
    }
    return 0;
}

} // namespace

bool precedeNaturale(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            if (const int c = confrontaNumeri(a, i, b, j))
                return c < 0;
            continue;
        }
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return j < b.size(); // the shorter, a prefix of the other, first
    // Equal but for leading zeros or case: the longer (more zeros) after,
    // then the plain order.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

void ordinaNaturale(QStringList &nomi)
{
    std::stable_sort(nomi.begin(), nomi.end(), precedeNaturale);
}
