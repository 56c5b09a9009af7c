/*
 * Wraps QFileDialog for every file choice. scegliFile handles a single open or save, and
 * scegliFileOCartella lets the user pick several existing files or a single folder. The folder
 * case needs a subclass that ends the dialog when the selection is a folder, where QFileDialog
 * would instead go into it. Both return an empty result on cancel.
 */
#include "app/dialoghifile.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// The toolkit's dialog takes files only: "Apri" on a folder goes into it.
// Here a folder selected or typed is an answer too; a double click still
// goes into it.
class DialogoFileOCartella : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList scelti = selectedFiles();
        // Only a selection of exactly one folder ends the dialog here; QDialog::accept skips
        // QFileDialog's own accept, which would open the folder.
        if (scelti.size() == 1 && QFileInfo(scelti.constFirst()).isDir()) {
            m_scelti = scelti;
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

    // m_scelti is filled only in the folder case; otherwise the files the dialog selected are
    // returned.
    QStringList scelti() const { return m_scelti.isEmpty() ? selectedFiles() : m_scelti; }

private:
    QStringList m_scelti;
};

} // namespace

QString scegliFile(QWidget *proprietario, const RichiestaFile &richiesta)
{
    QFileDialog dialogo(proprietario, richiesta.titolo, richiesta.cartella);
    dialogo.setObjectName(QStringLiteral("dlgFile"));
    dialogo.setNameFilters(richiesta.filtri);
    if (richiesta.modo == RichiestaFile::Salva) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        // Without this option the dialog asks before overwriting an existing file.
        if (!richiesta.chiediSovrascrittura)
            dialogo.setOption(QFileDialog::DontConfirmOverwrite);
        if (!richiesta.nomeProposto.isEmpty())
            dialogo.selectFile(richiesta.nomeProposto);
    } else {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
    }
    // The default extension applies to open and save dialogs alike.
    if (!richiesta.estensionePredefinita.isEmpty())
        dialogo.setDefaultSuffix(richiesta.estensionePredefinita);
    // An accepted dialog with no selection is treated like a cancel.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

QStringList scegliFileOCartella(QWidget *proprietario, const RichiestaFile &richiesta)
{
    DialogoFileOCartella dialogo(proprietario, richiesta.titolo, richiesta.cartella);
    dialogo.setObjectName(QStringLiteral("dlgFile"));
    // Only the toolkit's own dialog lets a folder be the answer.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilters(richiesta.filtri);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // Only existing files can be picked; a folder comes through the subclass's accept.
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    return dialogo.scelti();
}
