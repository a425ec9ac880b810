// The project list across starts: the projects loaded when the window closed
// come back in their order, and File > Recent Projects lists the files added
// most recently, newest first, each added again as Add adds it.

#include "GuiFixture.h"

#include "gui/project/ProjectView.h"
#include "support/PcFiles.h"

#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

namespace quendrel::test {
namespace {

using gui::MainFrame;

class ProjectHistoryTest : public GuiFixture {
protected:
    QString WriteProject(const QString& program)
    {
        const QDir dir(dir_.filePath(QStringLiteral("projects")));
        const QString programPath = WritePcFile(dir, program, "program");
        const QByteArray text = "[Project]\r\nProgram=" + programPath.toLocal8Bit() + "\r\n";
        return WritePcFile(dir, program.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".ini"), text);
    }
    // Ends the run and starts the next on the same profile, as start-up does.
    MainFrame& Restart()
    {
        frame_.reset();
        MainFrame& frame = MakeFrame();
        frame.SwitchToProjectMode();
        frame.ApplyStartLayout();
        return frame;
    }
    QStringList Loaded() const
    {
        QStringList names;
        for (const ProjectRecord& p : frame_->ProjectPane()->Projects()) {
            if (p.inUse == 1)
                names << FileNamePart(p.program);
        }
        return names;
    }
    QMenu* RecentMenu() const { return frame_->menuBar()->findChild<QMenu*>(QStringLiteral("RecentProjects")); }
};

TEST_F(ProjectHistoryTest, TheListComesBackInOrderAndRecentProjectsAddsAgain)
{
    MainFrame& frame = MakeFrame();
    frame.SwitchToProjectMode();
    ASSERT_NE(RecentMenu(), nullptr);
    EXPECT_FALSE(RecentMenu()->menuAction()->isEnabled());
    const QString a = WriteProject(QStringLiteral("A.TZP"));
    const QString b = WriteProject(QStringLiteral("B.TZP"));
    const QString c = WriteProject(QStringLiteral("C.TZP"));
    for (const QString& file : {c, a, b})
        ASSERT_TRUE(frame.ProjectPane()->LoadProject(file));
    // C goes again; a file that is gone by the next start is passed over.
    frame.ProjectPane()->Tree()->setCurrentItem(frame.ProjectPane()->Tree()->topLevelItem(0));
    frame.ProjectPane()->OnRemoveProject();
    const QString gone = WriteProject(QStringLiteral("D.TZP"));
    ASSERT_TRUE(frame.ProjectPane()->LoadProject(gone));
    QFile::remove(gone);

    MainFrame& again = Restart();
    EXPECT_EQ(Loaded(), (QStringList{QStringLiteral("A.TZP"), QStringLiteral("B.TZP")}));
    EXPECT_TRUE(scripted_.MessageIds().empty());
    QMenu* recent = RecentMenu();
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    QStringList shown;
    for (QAction* item : recent->actions())
        shown << item->text();
    EXPECT_EQ(shown, (QStringList{"&1 " + gone, "&2 " + b, "&3 " + a, "&4 " + c}));
    // Choosing C adds it as Add would.
    recent->actions().at(3)->trigger();
    EXPECT_EQ(Loaded(), (QStringList{QStringLiteral("A.TZP"), QStringLiteral("B.TZP"), QStringLiteral("C.TZP")}));
    EXPECT_EQ(again.ProjectPane()->RecentProjects().front(), c);
}

} // namespace
} // namespace quendrel::test
