#include "support/avanzamento_supporto.h"

#include "support/supporto.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

AnnullaAvanzamento::AnnullaAvanzamento(Come come, int quante)
    : m_quante(quante)
    , m_come(come)
{
    contestoDiProva().impostaAttesaLavoroLungo(0);
    qApp->installEventFilter(this);
}

AnnullaAvanzamento::~AnnullaAvanzamento()
{
    qApp->removeEventFilter(this);
    contestoDiProva().impostaAttesaLavoroLungo(500);
}

bool AnnullaAvanzamento::eventFilter(QObject *oggetto, QEvent *evento)
{
    auto *finestra = qobject_cast<QProgressDialog *>(oggetto);
    if (finestra && evento->type() == QEvent::Show) {
        ++m_comparse;
        m_titolo = finestra->windowTitle();
        m_modale = finestra->isModal();
        if (auto *etichetta = finestra->findChild<QLabel *>())
            m_testo = etichetta->text();
        const bool rispondi = m_quante < 0 || m_comparse <= m_quante;
        if (auto *annulla = finestra->findChild<QPushButton *>()) {
            m_pulsante = annulla->text();
            if (m_come == Come::Pulsante && rispondi)
                QMetaObject::invokeMethod(annulla, &QPushButton::click, Qt::QueuedConnection);
        }
        // As the keyboard delivers it: to the control with the focus.
        if (m_come == Come::Escape && rispondi)
            QMetaObject::invokeMethod(
                finestra,
                [finestra] {
                    QWidget *fuoco = finestra->focusWidget();
                    QTest::keyClick(fuoco ? fuoco : finestra, Qt::Key_Escape);
                },
                Qt::QueuedConnection);
    }
    return QObject::eventFilter(oggetto, evento);
}
