#pragma once

#include "core/content/ContentArchives.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks the player to confirm what an archive becomes: a mod or a cog pack, under which name. The
// name can be changed; a name the game cannot take is refused before anything is installed, and one
// that is there already is offered as Replace or Keep Both.
class ArchiveInstallDialog : public QDialog {
    Q_OBJECT
public:
    // taken tells whether a mod or pack of the archive's kind is there under a name; it is asked
    // each time the name changes.
    ArchiveInstallDialog(const ContentArchives::Proposal& proposal, std::optional<ContentKind> droppedOn,
                         std::function<bool(const std::string&)> taken, QWidget* parent);

    // The name settled on, once accepted.
    std::string name() const;
    // Keep Both unless the player chose Replace: a name taken only after the check never costs the
    // one there.
    ContentArchives::Existing existing() const { return m_existing; }

    // Offers to cancel this archive and the others waiting after it, archives in all; called again
    // as more arrive while the dialog is up.
    void offerCancelAll(int archives);
    // Whether the player cancelled this archive and those waiting, once rejected.
    bool cancelledAll() const { return m_cancelledAll; }

private:
    void checkName();
    void choose(ContentArchives::Existing existing);
    // Grows the dialog, within the screen, to what its rows need at the width it has: a note that
    // wraps needs more height the narrower it is, which the layout's minimum size does not say.
    void fitContents();

    std::function<bool(const std::string&)> m_taken;
    QString m_kindName;
    QLineEdit* m_nameEdit;
    QLabel* m_nameNote;
    QPushButton* m_installButton;
    QPushButton* m_replaceButton;
    QPushButton* m_keepBothButton;
    QDialogButtonBox* m_buttons;
    QPushButton* m_cancelAllButton = nullptr;
    ContentArchives::Existing m_existing = ContentArchives::Existing::KeepBoth;
    bool m_cancelledAll = false;
};
