#pragma once
// Scripted prompts that also keep the folder each folder choice started in.

#include "support/ScriptedPrompts.h"

#include <QStringList>

namespace quendrel::test {

class FolderPrompts : public ScriptedPrompts {
public:
    std::optional<QString> ChooseFolder(const QString& title, const QString& startFolder) override
    {
        startFolders << startFolder;
        return ScriptedPrompts::ChooseFolder(title, startFolder);
    }
    QStringList startFolders;
};

} // namespace quendrel::test
