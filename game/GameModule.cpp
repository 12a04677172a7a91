// The game library's anchor object file; subsystems register their components from their own files.
namespace ringfall {
int GameModuleAnchor = 0;
}
