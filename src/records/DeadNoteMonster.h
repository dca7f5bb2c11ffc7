#pragma once
// One entry of the monster book: the kind it stands for and its icon. An entry's place in the
// book's list is its kind index, so the list is kept in MonsterID order.

#include "monsters/MonsterID.h"
#include "platform/ui/Sprite.h"

struct DeadNoteMonster {
  MonsterID id = MonsterID::MONSTER_01;  // not read: the position in the list is the kind
  engine::Sprite icon;
};
