#!/usr/bin/env python3
"""Writes resources/Data/FakeNames.txt, the bots' fake player names: 1,182 entries in a fixed order,
1,180 of them distinct (two names come up twice, as they would among real players), 3 to 22 characters.

The list is content: it is generated once from the word lists below and kept as a data file. Run with
--check to tell whether the file matches this script.
"""
import sys
from pathlib import Path

TARGET = Path(__file__).resolve().parent.parent / "resources" / "Data" / "FakeNames.txt"

GIVEN = """Ada Aiden Alba Alec Alex Alfie Alice Alma Amara Amber Amelia Amir Amos Ana Anika Anton Aria Arlo
Arthur Asha Aspen Astrid Aurora Ava Axel Bea Bella Ben Benny Bianca Blair Bo Bodhi Bram Bree Brody Bruno
Cai Cal Callie Camila Cara Carlos Carmen Cass Cecil Cedric Celia Chloe Clara Cleo Cody Colette Colin Cora
Cruz Cyrus Dahlia Daisy Dante Dara Darius Dax Delia Demi Dev Diego Dina Dora Drew Duke Dylan Eden Edgar
Edie Effie Elena Eli Eliza Ella Elmo Elsa Emil Emma Enzo Eric Esme Ethan Etta Eva Evan Ezra Faye Felix
Fern Finn Flora Floyd Frank Freya Gabe Gemma Gia Gil Gina Greta Gus Hana Hank Harper Hazel Heidi Hugo
Ida Igor Ilse Imani Ines Ingrid Ira Iris Isla Ivan Ivy Jade Jago Jake Jana Jasper Jay Jen Jett Joan
Joel Jonah Jude Julia June Kai Kara Kate Kaya Keanu Kemal Kian Kira Kit Koa Lana Lara Lars Layla Leah
Leo Leon Levi Lila Lina Linus Liv Lola Lorna Luca Lucy Luna Mabel Mace Maya Max Mei Mila Milo Mina Mira
Nadia Nala Nell Nico Nina Noah Noor Nora Oda Olga Oli Omar Opal Oren Oscar Otis Otto Paige Paz Pearl
Penny Pia Piper Quinn Rafa Raya Reed Remy Rex Rhea Rio Rita Rory Rosa Roxy Ruby Rudy Ruth Ryu Sage Sami
Sara Sasha Seth Shay Sia Silas Sky Sofia Sol Stella Sven Tara Tess Theo Tia Timo Toby Tomas Uma Una Uri
Vera Vic Vida Vince Viola Wade Wanda Wes Willa Wren Xan Yara Yuki Yusuf Zack Zara Zeke Zoe Zora""".split()

ADJECTIVES = """Lady Killer Captain Silent Lucky Mad Little Big Crazy Sneaky Mighty Brave Golden Iron Shadow
Rusty Happy Grumpy Sleepy Fuzzy Turbo Cosmic Savage Gentle Wild Frosty Salty Spicy Sunny Stormy Angry
Tiny Noble Jolly Swift Royal Dizzy Cheeky Mystic Rapid Wicked Clumsy Chill Fierce Lazy Proud Shiny Dusty
Smooth Bold""".split()

NOUNS = """Petal Grenade Panda Tiger Falcon Badger Wolf Hammer Rocket Pickle Muffin Cobra Viking Ninja
Pirate Wizard Dragon Knight Comet Bandit Crusher Boulder Thunder Cactus Noodle Waffle Biscuit Otter
Raven Mango Pepper Lemon Turtle Rhino Goblin Phantom Blaze Storm Nugget Sparrow Gecko Hornet Walrus
Beetle Pebble Tornado Meteor Sprout Yeti Kraken""".split()

SPECIAL = ["xX_Ninja_Xx", "Mr-Crush", "Sk8er-Boi", "Pro@Merge", "Zer0Cool", "D'Artagnan", "Ren\u2019ee",
           "O\u2019Malley", "Player123", "NoScope-360", "Lil-Nugget", "Max@Home", "K-9 Unit", "Agent 007",
           "Doc\u2019s Pal", "Big-Bad-Wolf", "T-Rex Fan", "404NotFound", "Blade2000", "Mia@Play",
           "Anne-Marie", "Jean-Luc", "Shay\u2019s Mom", "R2-Unit", "Crush4Cash", "Tom@Work", "Ox-99",
           "Jo\u2019Jo", "Bolt-X", "Nova 9", "TheUltimateCrusherKing", "Captain Thunderpants"]

COUNT = 1182
DUPLICATES = ("Luna", "Killer Grenade")


def build():
    pairs = [f"{a} {n}" for i, a in enumerate(ADJECTIVES) for n in NOUNS[i % 2::2]]
    # A fixed stride through the pairs (coprime with their count), so neighbours differ in both words.
    assert len(pairs) % 37 != 0
    nicknames = [pairs[(k * 37) % len(pairs)] for k in range(len(pairs))]
    names, seen = [], set()

    def add(name):
        if name not in seen and 3 <= len(name) <= 22:
            seen.add(name)
            names.append(name)

    # Interleave given names, nicknames and the odd special one, so a page of the list looks mixed.
    given, nick, special = iter(GIVEN), iter(nicknames), iter(SPECIAL)
    step = 0
    while len(names) < COUNT - len(DUPLICATES):
        step += 1
        source = special if step % 37 == 0 else nick if step % 3 == 0 else given
        name = next(source, None)
        if name is None:
            # The given names ran out: carry on with nicknames, then initials on given names.
            name = next(nick, None) or next(special, None) or f"{GIVEN[step % len(GIVEN)]} {chr(65 + step % 26)}."
        add(name)
    assert "Lady Petal" in seen and all(d in seen for d in DUPLICATES), "the duplicates must be in the list"
    # The repeats sit well apart from their first appearance.
    names.insert(700, DUPLICATES[0])
    names.insert(1000, DUPLICATES[1])
    assert len(names) == COUNT and len(set(names)) == COUNT - len(DUPLICATES)
    return "".join(name + "\n" for name in names)


def main():
    text = build()
    if "--check" in sys.argv[1:]:
        same = TARGET.exists() and TARGET.read_text(encoding="utf-8") == text
        print(f"{TARGET}: {'up to date' if same else 'differs from tools/make_fake_names.py'}")
        return 0 if same else 1
    TARGET.write_text(text, encoding="utf-8")
    print(f"wrote {TARGET}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
