#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

// Makes a widget take files dragged from the desktop's file manager: local
// files and folders only, anything else is refused while still dragged.
class RilascioFile : public QObject
{
    Q_OBJECT
public:
    explicit RilascioFile(QWidget *bersaglio);

    // The local paths a drop's data names; empty when it names none.
    static QStringList percorsi(const class QMimeData *dati);

signals:
    void fileRilasciati(const QStringList &percorsi);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
};
