#pragma once
// The ids of the string table's messages and texts, named once so a call says
// which text it shows; the texts themselves live in the string table.

namespace quendrel::msg {

// The program's title and the idle status text.
constexpr int kAppTitle = 57344;
constexpr int kReady = 57345;

constexpr int kFileUploadFail = 61220;       // "File upload fail."
constexpr int kConnectFailCheckPort = 61221; // "Connect fail. Please check the communication port is connect."
constexpr int kFileNameTooLong = 61222;
constexpr int kFlashWriterMissing = 61223; // "File of Flash writer is not exist."
constexpr int kTenProjectsAtOnce = 61224;
constexpr int kSelectProjectToRemove = 61225;
constexpr int kProjectLabel = 61227;
constexpr int kStatusButton = 61228;
constexpr int kSendButton = 61229;
constexpr int kReceiveButton = 61230;
constexpr int kSetupButton = 61231;
constexpr int kAddButton = 61232;
constexpr int kRemoveButton = 61233;
constexpr int kAboutButton = 61234;
constexpr int kCopyOk = 61235;   // "Copy %s OK"
constexpr int kCopyFail = 61236; // "Copy %s Fail!!"
constexpr int kDeleteOk = 61237;
constexpr int kDeleteFail = 61238;
constexpr int kMoveOk = 61239;
constexpr int kMoveFail = 61240;
constexpr int kPassing = 61241; // "Passing %s ......"
constexpr int kEndPass = 61242;
constexpr int kConnectFail = 61243; // "Connnet Fail..."
constexpr int kFormatComplete = 61244;
constexpr int kFormatFail = 61245;
constexpr int kFormatCFirst = 61246; // "You must FORMAT Disk C before FORMAT Disk D"
constexpr int kFormatQuestion = 61247;
constexpr int kProjectAlreadyAdded = 61248;
constexpr int kNoProjectToSend = 61250;
constexpr int kTransmitFalse = 61251;
constexpr int kDataUploadComplete = 61252;
constexpr int kDownloadComplete = 61253;
constexpr int kUpdateQuestion = 61254;
constexpr int kFlashQuestion = 61255;
constexpr int kUpdateComplete = 61256;
constexpr int kUpdateNotComplete = 61257;
constexpr int kFileExistsOverwrite = 61258;
constexpr int kCannotGetInformation = 61259;
constexpr int kLocalDisc = 61260;
constexpr int kFileFolder = 61261;
constexpr int kFileType = 61262;
constexpr int kUsedSpace = 61263;
constexpr int kFreeSpace = 61264;
constexpr int kCapacity = 61265;
constexpr int kUnformat = 61266;
constexpr int kDateTimePattern = 61267;
constexpr int kDiscCUnformatted = 61268;
constexpr int kDiscDUnformatted = 61269;
constexpr int kDiscCFull = 61270;
constexpr int kDiscDFull = 61271;
constexpr int kOverwriteQuestion = 61272; // "%s have already exist.Are you want to overwrite it?"
constexpr int kUploadTitle = 61273;
constexpr int kDownloadTitle = 61274;
constexpr int kNoDataFile = 61275;
constexpr int kNotConnect = 61276;
constexpr int kPleaseFormatC = 61277;
constexpr int kFirmwareTooOld = 61278;
constexpr int kFormatTitle = 61279;
constexpr int kDefragTitle = 61280;
constexpr int kDefragmentFirst = 61281;
constexpr int kFileInUse = 61282;
constexpr int kOldFirmwareQuestion = 61283;
constexpr int kFolderNotExist = 61284;
constexpr int kDaemonStart = 61286;
constexpr int kDaemonStop = 61287;
constexpr int kFetchComplete = 61288;
constexpr int kFetchFailed = 61289;
constexpr int kNoDevice = 61290;
constexpr int kNotDfu = 61291;
constexpr int kAskUpgrade = 61292;
constexpr int kOpenFileFirst = 61293;
constexpr int kUpgradeComplete = 61294;
constexpr int kUpgradeFailed = 61295;
constexpr int kNoCradle = 61296;

} // namespace quendrel::msg
