#include "gui/project/ProjectView.h"

#include "gui/CommandIds.h"
#include "gui/DialogLook.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/ProjectFrame.h"
#include "gui/project/ProjectIcons.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

constexpr int kBitmapSize = kProjectButtonPictureSize;
constexpr int kFrameRightMargin = 25;

// The string-table captions that replace the form's own once the interface
// language is applied.
struct CaptionId {
    int control;
    int text;
};
constexpr CaptionId kCaptionIds[] = {
    {ProjectView::kProjectLabel, msg::kProjectLabel}, {ProjectView::kStatusCaption, msg::kStatusButton},
    {ProjectView::kSendCaption, msg::kSendButton},    {ProjectView::kReceiveCaption, msg::kReceiveButton},
    {ProjectView::kSetupCaption, msg::kSetupButton},  {ProjectView::kAddButton, msg::kAddButton},
    {ProjectView::kRemoveButton, msg::kRemoveButton}, {ProjectView::kAboutButton, msg::kAboutButton},
};

// The bitmap buttons below the tree, left to right, with their pictures and
// the captions beneath them.
struct BitmapButton {
    int button;
    int caption;
    int bitmap;
};
constexpr BitmapButton kBitmapButtons[] = {
    {ProjectView::kStatusButton, ProjectView::kStatusCaption, kStatusBitmap},
    {ProjectView::kSendButton, ProjectView::kSendCaption, kSendBitmap},
    {ProjectView::kReceiveButton, ProjectView::kReceiveCaption, kReceiveBitmap},
    {ProjectView::kSetupButton, ProjectView::kSetupCaption, kSetupBitmap},
};

} // namespace

ProjectView::ProjectView(MainFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame)
{
    setObjectName(QStringLiteral("ProjectView"));
    BuildForm();
    connect(&frame_, &MainFrame::terminalCommandsChanged, this, &ProjectView::OnTerminalCommandsChanged);
    connect(&frame_, &MainFrame::interfaceLanguageApplied, this, &ProjectView::ApplyCaptions);
}

QAbstractButton* ProjectView::AddBitmapButton(int controlId, int bitmapId)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ProjectButton%1").arg(controlId));
    button->setIcon(ProjectButtonIcon(bitmapId));
    button->setIconSize(QSize(kBitmapSize, kBitmapSize));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumSize(kBitmapSize + 14, kBitmapSize + 12);
    buttons_[controlId] = button;
    return button;
}

void ProjectView::BuildForm()
{
    auto* label = new QLabel(DialogText(kProjectForm, kProjectLabel), this);
    captions_[kProjectLabel] = label;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("ProjectTree"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setMinimumSize(250, 170);
    // Project files dropped from a file manager land on the view.
    setAcceptDrops(true);
    label->setBuddy(tree_);
    // F6 and a click on the window's pane land in the tree.
    setFocusProxy(tree_);

    auto* side = new QVBoxLayout;
    for (int id : {kAddButton, kRemoveButton, kAboutButton}) {
        auto* button = new QPushButton(DialogText(kProjectForm, id), this);
        button->setObjectName(QStringLiteral("ProjectButton%1").arg(id));
        buttons_[id] = button;
        side->addWidget(button);
    }
    side->addStretch(1);

    auto* bitmaps = new QGridLayout;
    bitmaps->setHorizontalSpacing(6);
    bitmaps->setVerticalSpacing(2);
    int column = 0;
    for (const BitmapButton& b : kBitmapButtons) {
        bitmaps->addWidget(AddBitmapButton(b.button, b.bitmap), 0, column, Qt::AlignHCenter);
        auto* caption = new QLabel(DialogText(kProjectForm, b.caption), this);
        caption->setAlignment(Qt::AlignCenter);
        captions_[b.caption] = caption;
        bitmaps->addWidget(caption, 1, column);
        ++column;
    }

    auto* grid = new QGridLayout(this);
    // The tree takes what the window adds; the buttons keep the frame's 25
    // pixels to their right.
    grid->setContentsMargins(10, 8, kFrameRightMargin, 8);
    grid->addWidget(label, 0, 0);
    grid->addWidget(tree_, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addLayout(bitmaps, 2, 0);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    connect(buttons_.at(kAddButton), &QAbstractButton::clicked, this, &ProjectView::OnAddProject);
    connect(buttons_.at(kRemoveButton), &QAbstractButton::clicked, this, &ProjectView::OnRemoveProject);
    connect(buttons_.at(kAboutButton), &QAbstractButton::clicked, this, [this] { frame_.Execute(kCmdAppAbout); });
    connect(buttons_.at(kSendButton), &QAbstractButton::clicked, this, &ProjectView::OnSendProjects);
    connect(buttons_.at(kStatusButton), &QAbstractButton::clicked, this, &ProjectView::OnTerminalStatus);
    connect(buttons_.at(kReceiveButton), &QAbstractButton::clicked, this, [this] { frame_.Execute(kCmdReceive); });
    // Setup opens the connection again, as Setup > "Setting" does.
    connect(buttons_.at(kSetupButton), &QAbstractButton::clicked, this, [this] { frame_.Execute(kCmdSetting); });
    NameControls();
}

void ProjectView::NameControls()
{
    NameForAccess(tree_, captions_.at(kProjectLabel)->text());
    for (const auto& [id, button] : buttons_) {
        if (button->text().isEmpty() || qobject_cast<QToolButton*>(button))
            continue;
        NameForAccess(button, button->text());
    }
    // A bitmap button is read and tipped by the caption beneath it.
    for (const BitmapButton& b : kBitmapButtons) {
        const QString caption = captions_.at(b.caption)->text();
        QAbstractButton* button = buttons_.at(b.button);
        button->setText(caption);
        button->setToolTip(caption);
        NameForAccess(button, caption);
    }
}

void ProjectView::ApplyCaptions()
{
    for (const CaptionId& c : kCaptionIds) {
        const QString text = Str(c.text);
        if (const auto b = buttons_.find(c.control); b != buttons_.end())
            b->second->setText(text);
        else
            captions_.at(c.control)->setText(text);
    }
    NameControls();
    RetranslateList();
}

QAbstractButton* ProjectView::Button(int controlId) const
{
    const auto it = buttons_.find(controlId);
    return it == buttons_.end() ? nullptr : it->second;
}

QLabel* ProjectView::Caption(int controlId) const
{
    const auto it = captions_.find(controlId);
    return it == captions_.end() ? nullptr : it->second;
}

QRect ProjectView::FittedFrameRect(const QRect& frameRect)
{
    // Lay out the window down to this form as it stands (it may not be shown
    // yet), to learn where the form sits in it and what lies beneath it.
    QList<QWidget*> chain;
    for (QWidget* w = this; w; w = w->parentWidget()) {
        chain.prepend(w);
        if (w->isWindow())
            break;
    }
    for (QWidget* w : chain) {
        if (w->layout())
            w->layout()->setGeometry(w->rect());
    }
    QWidget* window = chain.front();
    const QPoint formOffset = mapTo(window, QPoint(0, 0));
    const int belowForm = window->height() - (formOffset.y() + height());

    // The form at its own size: the edges of the Add button and the Setup caption.
    layout()->setGeometry(QRect(QPoint(0, 0), layout()->sizeHint()));
    const QRect add = buttons_.at(kAddButton)->geometry();
    const QRect setupCaption = captions_.at(kSetupCaption)->geometry();
    const int right = add.x() + add.width() + kFrameRightMargin;
    const int bottom = setupCaption.y() + setupCaption.height() + layout()->contentsMargins().bottom();
    layout()->setGeometry(rect());

    QRect fitted = frameRect;
    fitted.setWidth(formOffset.x() + right);
    fitted.setHeight(formOffset.y() + bottom + belowForm);
    return fitted;
}

void ProjectView::OnInitialUpdate()
{
    frame_.SetFrameRect(FittedFrameRect(frame_.FrameRect()));
    ResetProjectList();
    // The mode switch tells the project window by this title.
    frame_.Project()->setWindowTitle(QStringLiteral("Project"));
    // The companion's current project, when its file can be read; nothing is
    // shown when it cannot.
    const QString path = frame_.Context().companion.companionProjectPath;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        file.close();
        LoadProject(path);
    }
}

} // namespace quendrel::gui
