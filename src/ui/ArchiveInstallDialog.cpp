#include "ui/ArchiveInstallDialog.h"

#include "core/ContentsText.h"
#include "core/content/ContentFolderName.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString kindText(ContentKind kind, std::optional<ContentKind> droppedOn) {
    if (kind == ContentKind::Mod)
        return QStringLiteral("Mod");
    if (droppedOn == ContentKind::Mod)
        return QStringLiteral("Cog pack: it holds only cogs, so it goes in Cogs");
    return QStringLiteral("Cog pack");
}

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1StringView(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* namedButton(QDialogButtonBox& box, const char* name, const QString& text,
                         QDialogButtonBox::ButtonRole role) {
    QPushButton* button = box.addButton(text, role);
    button->setObjectName(QLatin1StringView(name));
    return button;
}

} // namespace

ArchiveInstallDialog::ArchiveInstallDialog(const ContentArchives::Proposal& proposal,
                                           std::optional<ContentKind> droppedOn,
                                           std::function<bool(const std::string&)> taken, QWidget* parent)
    : QDialog(parent), m_taken(std::move(taken)),
      m_kindName(proposal.plan.kind == ContentKind::Mod ? QStringLiteral("mod")
                                                        : QStringLiteral("cog pack")) {
    setObjectName(QStringLiteral("archiveInstallDialog"));
    setWindowTitle(QStringLiteral("Install from archive"));
    const ArchivePlan& plan = proposal.plan;

    auto* form = new QFormLayout;
    form->addRow(
        QStringLiteral("Archive:"),
        namedLabel("archiveLabel", QFileInfo(QString::fromStdString(proposal.archivePath)).fileName(), this));
    form->addRow(QStringLiteral("Install as:"),
                 namedLabel("kindLabel", kindText(plan.kind, droppedOn), this));
    m_nameEdit = new QLineEdit(QString::fromStdString(plan.name), this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    form->addRow(QStringLiteral("Name:"), m_nameEdit);
    form->addRow(QStringLiteral("Contents:"),
                 namedLabel("contentsLabel", contentsText(plan.files.size(), plan.bytes), this));
    if (!plan.skipped.empty()) {
        QStringList skipped;
        for (const std::string& entry : plan.skipped)
            skipped << QString::fromStdString(entry);
        auto* list = new QPlainTextEdit(skipped.join(QLatin1Char('\n')), this);
        list->setObjectName(QStringLiteral("skippedList"));
        list->setReadOnly(true);
        list->setMaximumHeight(list->fontMetrics().lineSpacing() * 6);
        form->addRow(QStringLiteral("Skipped (links, devices):"), list);
    }

    m_nameNote = namedLabel("nameNote", {}, this);
    m_nameNote->setWordWrap(true);
    m_buttons = new QDialogButtonBox(this);
    m_installButton =
        namedButton(*m_buttons, "installButton", QStringLiteral("Install"), QDialogButtonBox::AcceptRole);
    m_replaceButton = namedButton(*m_buttons, "replaceButton", QStringLiteral("Replace"),
                                  QDialogButtonBox::DestructiveRole);
    m_keepBothButton =
        namedButton(*m_buttons, "keepBothButton", QStringLiteral("Keep Both"), QDialogButtonBox::AcceptRole);
    namedButton(*m_buttons, "cancelButton", QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_nameNote);
    layout->addWidget(m_buttons);

    connect(m_nameEdit, &QLineEdit::textChanged, this, &ArchiveInstallDialog::checkName);
    connect(m_installButton, &QPushButton::clicked, this,
            [this] { choose(ContentArchives::Existing::KeepBoth); });
    connect(m_keepBothButton, &QPushButton::clicked, this,
            [this] { choose(ContentArchives::Existing::KeepBoth); });
    connect(m_replaceButton, &QPushButton::clicked, this,
            [this] { choose(ContentArchives::Existing::Replace); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    checkName();
}

void ArchiveInstallDialog::offerCancelAll(int archives) {
    if (!m_cancelAllButton) {
        // An action rather than a rejecting button: the box's own rejected() would end the dialog
        // before the choice is noted.
        m_cancelAllButton = namedButton(*m_buttons, "cancelAllButton", {}, QDialogButtonBox::ActionRole);
        connect(m_cancelAllButton, &QPushButton::clicked, this, [this] {
            m_cancelledAll = true;
            reject();
        });
    }
    m_cancelAllButton->setText(QStringLiteral("Cancel All (%1)").arg(archives));
    fitContents();
}

std::string ArchiveInstallDialog::name() const {
    return m_nameEdit->text().toStdString();
}

void ArchiveInstallDialog::checkName() {
    const std::string chosen = name();
    const bool valid = ContentFolderName::isSafe(chosen);
    const bool taken = valid && m_taken(chosen);
    if (!valid)
        m_nameNote->setText(QStringLiteral(
            "A name cannot be empty, hold / \\ : * ? \" < > | or a control character, be a name "
            "Windows keeps for a device, or start or end with a space or a dot."));
    else if (taken)
        m_nameNote->setText(QStringLiteral("A %1 named %2 is already there. Replace moves it to the trash.")
                                .arg(m_kindName, m_nameEdit->text()));
    else
        m_nameNote->clear();
    m_nameNote->setVisible(!valid || taken);
    m_installButton->setVisible(!taken);
    m_installButton->setEnabled(valid);
    m_replaceButton->setVisible(taken);
    m_keepBothButton->setVisible(taken);
    fitContents();
}

void ArchiveInstallDialog::fitContents() {
    const QSize screenArea = screen()->availableGeometry().size();
    // The window manager draws the title in a font of its own, beside its buttons: a margin for both.
    const int titleButtons = 4 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int titleWidth = QFontMetrics(font()).horizontalAdvance(windowTitle()) * 5 / 4 + titleButtons;
    QLayout& rows = *layout();
    rows.activate();
    const QSize least = rows.totalMinimumSize();
    const int leastWidth = std::min(std::max(least.width(), titleWidth), screenArea.width());
    // Before the first show the dialog has no size of its own yet, only what its rows ask for.
    const int wanted = isVisible() ? width() : rows.totalSizeHint().width();
    const int fitWidth = std::min(std::max(wanted, leastWidth), screenArea.width());
    const int needed =
        rows.hasHeightForWidth() ? rows.totalHeightForWidth(fitWidth) : rows.totalSizeHint().height();
    const int fitHeight = std::min(std::max(needed, least.height()), screenArea.height());
    setMinimumSize(leastWidth, fitHeight);
    if (!isVisible())
        resize(fitWidth, fitHeight);
    else if (width() < fitWidth || height() < fitHeight)
        resize(std::max(width(), fitWidth), std::max(height(), fitHeight));
}

void ArchiveInstallDialog::choose(ContentArchives::Existing existing) {
    m_existing = existing;
    accept();
}
