// Counts said as Italian says them: one takes the singular, any other
// number, none included, the plural.

#include "app/plurale.h"

#include <QTest>

class TestPlurale : public QObject
{
    Q_OBJECT

private slots:
    void conteggio_data();
    void conteggio();
};

void TestPlurale::conteggio_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("one") << 1 << "1 pagina letta";
    QTest::newRow("none") << 0 << "0 pagine lette";
    QTest::newRow("two") << 2 << "2 pagine lette";
    QTest::newRow("eleven, not one") << 11 << "11 pagine lette";
    QTest::newRow("twenty-one, not one") << 21 << "21 pagine lette";
}

void TestPlurale::conteggio()
{
    QFETCH(int, n);
    QFETCH(QString, atteso);
    QCOMPARE(::conteggio(n, QStringLiteral("pagina letta"), QStringLiteral("pagine lette")), atteso);
}

QTEST_APPLESS_MAIN(TestPlurale)
#include "tst_plurale.moc"
